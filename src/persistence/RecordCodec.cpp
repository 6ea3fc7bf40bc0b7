/*
 * Turns each kind of career record into bytes and back, and checks whether given bytes are such a
 * record in exactly the form written here. Encode and Decode are pairs that handle the same fields
 * in the same order; the fields are written without names, so position alone tells them apart.
 * Decode fills a temporary and releases it only after the reader's Finish has accepted the whole
 * input. Check reads the type name with TypeOf, picks the matching codec, then decodes, encodes
 * again and compares the bytes.
 */
#include "persistence/RecordCodec.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IntRecord.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace quillor {

namespace {

// T appears in no parameter, so callers must name it. The name and version given here are the same
// pair that the matching Decode passes to its RecordReader.
template <class T>
RecordWriter Writer() {
    return RecordWriter(RecordType<T>::kName, RecordType<T>::kVersion);
}

// Hands out the decoded temporary only when every field was read and nothing is left over.
template <class T>
Result<T> Finish(RecordReader& reader, T&& value) {
    // The single reads in Decode are not tested one by one; this is where a failed read comes to
    // light. Callers pass std::move(r), which makes T the plain record type. With an lvalue, T
    // would be deduced as a reference and Result<T> would be the wrong type.
    if (Status s = reader.Finish(); !s.Ok()) {
        return Result<T>::Failure(std::string(RecordType<T>::kName) + ": " + s.error);
    }
    return Result<T>::Success(std::forward<T>(value));
}

// Optional lists as the writer takes them: a span over the values, or absent.
template <class V>
std::optional<std::span<const V>> View(const std::optional<std::vector<V>>& list) {
    // An absent list and an empty one stay different: nullopt for the first, a span of length zero
    // for the second. The span points into the record's own vector, so it must be used while that
    // record is alive and unchanged.
    if (!list) return std::nullopt;
    return std::span<const V>(*list);
}

}  // namespace

// --- AcademyInfo ---------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const AcademyInfo& r) {
    RecordWriter w = Writer<AcademyInfo>();
    w.I16List(View(r.progression));
    w.I16List(View(r.needed));
    w.U8List(View(r.targetRating));
    w.U8List(View(r.ready));
    w.U8(r.academyLevel);
    return w.Finish();
}

// Decode differs between records only in its return type, which cannot be overloaded, so each type
// gets an explicit specialization. Encode can use plain overloads because its argument tells the
// types apart.
template <>
Result<AcademyInfo> RecordCodec::Decode<AcademyInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<AcademyInfo>::kName, RecordType<AcademyInfo>::kVersion);
    AcademyInfo r;
    r.progression = in.I16List();
    r.needed = in.I16List();
    r.targetRating = in.U8List();
    r.ready = in.U8List();
    r.academyLevel = in.U8();
    return Finish(in, std::move(r));
}

// --- PlayerInfo ----------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const PlayerInfo& r) {
    RecordWriter w = Writer<PlayerInfo>();
    w.Text(r.nickname);
    w.Text(r.teamName);
    // These 18 values are all single bytes, so neither the compiler nor the reader would notice a
    // changed order. Swapping strength and chemistry here but not in Decode would make each load
    // under the other's name.
    for (uint8_t v : {r.nationality, r.language, r.age, r.activity, r.role, r.awp, r.rifle, r.ct,
                      r.t, r.clutching, r.entring, r.killing, r.mvp, r.evp, r.strength,
                      r.chemistry, r.morale, r.form}) {
        w.U8(v);
    }
    w.I16(r.progression);
    w.I32List(View(r.stats));
    return w.Finish();
}

template <>
Result<PlayerInfo> RecordCodec::Decode<PlayerInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<PlayerInfo>::kName, RecordType<PlayerInfo>::kVersion);
    PlayerInfo r;
    r.nickname = in.Text();
    r.teamName = in.Text();
    // The list holds pointers so that the loop writes into r itself; a list of values would only
    // fill copies. Its order must follow the list in Encode entry by entry.
    for (uint8_t* v : {&r.nationality, &r.language, &r.age, &r.activity, &r.role, &r.awp,
                       &r.rifle, &r.ct, &r.t, &r.clutching, &r.entring, &r.killing, &r.mvp,
                       &r.evp, &r.strength, &r.chemistry, &r.morale, &r.form}) {
        *v = in.U8();
    }
    r.progression = in.I16();
    r.stats = in.I32List();
    return Finish(in, std::move(r));
}

// --- TeamInfo ------------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const TeamInfo& r) {
    RecordWriter w = Writer<TeamInfo>();
    w.Text(r.teamName);
    w.Text(r.taskname);
    // Twelve 32-bit values in a row, with the same duty as the other lists: Decode names the same
    // fields in the same order. Moving a field to the byte or 16-bit group changes the stored
    // layout, not just the code.
    for (int32_t v : {r.money, r.currentTournament, r.jersey, r.sticker, r.poster, r.taskmoney,
                      r.tasksellJersey, r.tasksoldJersey, r.tasksellPoster, r.tasksoldPoster,
                      r.tasksellSticker, r.tasksoldSticker}) {
        w.I32(v);
    }
    w.I16(r.points);
    w.I16(r.majorPoints);
    for (uint8_t v : {r.place3rd, r.place2nd, r.place1st, r.energy, r.mapPoints, r.factory,
                      r.playMatches, r.winMatches, r.throwMatches, r.playedMatches,
                      r.wonMatches, r.thrownMatches}) {
        w.U8(v);
    }
    for (bool v : {r.entry, r.sniper, r.igl, r.lurk, r.support}) w.Bool(v);
    w.U8List(View(r.maps));
    w.TextList(View(r.roster));
    // The roster and these counts must stay last and in this order, because Decode recognises
    // older records by where they end. A record that ends after maps leaves both at their
    // defaults, and one that ends after the roster leaves only the counts so. Another late field
    // would have to follow them, with its own AtEnd test.
    w.I32List(View(r.placeCounts));
    return w.Finish();
}

template <>
Result<TeamInfo> RecordCodec::Decode<TeamInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<TeamInfo>::kName, RecordType<TeamInfo>::kVersion);
    TeamInfo r;
    r.teamName = in.Text();
    r.taskname = in.Text();
    for (int32_t* v : {&r.money, &r.currentTournament, &r.jersey, &r.sticker, &r.poster,
                       &r.taskmoney, &r.tasksellJersey, &r.tasksoldJersey, &r.tasksellPoster,
                       &r.tasksoldPoster, &r.tasksellSticker, &r.tasksoldSticker}) {
        *v = in.I32();
    }
    r.points = in.I16();
    r.majorPoints = in.I16();
    for (uint8_t* v : {&r.place3rd, &r.place2nd, &r.place1st, &r.energy, &r.mapPoints,
                       &r.factory, &r.playMatches, &r.winMatches, &r.throwMatches,
                       &r.playedMatches, &r.wonMatches, &r.thrownMatches}) {
        *v = in.U8();
    }
    for (bool* v : {&r.entry, &r.sniper, &r.igl, &r.lurk, &r.support}) *v = in.Bool();
    r.maps = in.U8List();
    // The roster order came later; a record saved before it ends here.
    if (!in.AtEnd()) r.roster = in.TextList();
    // So did the true trophy counts.
    if (!in.AtEnd()) r.placeCounts = in.I32List();
    return Finish(in, std::move(r));
}

// --- TournamentInfo ------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const TournamentInfo& r) {
    RecordWriter w = Writer<TournamentInfo>();
    w.Text(r.title);
    w.Text(r.type);
    w.Text(r.logo);
    w.I32(r.day);
    w.I32(r.prizePool);
    w.I32(r.indexerStart);
    w.TextList(View(r.groups));
    w.TextList(View(r.placements));
    w.TextList(View(r.quarterFinals));
    w.TextList(View(r.semiFinals));
    w.Text(r.final);
    // Five bytes between the last text and unlockEvent. A field added in the middle would shift
    // all that follow, and records stored earlier would then be read at the wrong positions.
    for (uint8_t v : {r.state, r.tier, r.btype, r.open, r.majorPoints}) w.U8(v);
    w.I32(r.unlockEvent);
    w.Bool(r.isCalled);
    w.Bool(r.isMajor);
    return w.Finish();
}

template <>
Result<TournamentInfo> RecordCodec::Decode<TournamentInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<TournamentInfo>::kName,
                    RecordType<TournamentInfo>::kVersion);
    TournamentInfo r;
    r.title = in.Text();
    r.type = in.Text();
    r.logo = in.Text();
    r.day = in.I32();
    r.prizePool = in.I32();
    r.indexerStart = in.I32();
    r.groups = in.TextList();
    r.placements = in.TextList();
    r.quarterFinals = in.TextList();
    r.semiFinals = in.TextList();
    r.final = in.Text();
    for (uint8_t* v : {&r.state, &r.tier, &r.btype, &r.open, &r.majorPoints}) *v = in.U8();
    r.unlockEvent = in.I32();
    r.isCalled = in.Bool();
    r.isMajor = in.Bool();
    return Finish(in, std::move(r));
}

// --- TeamGroupInfo -------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const TeamGroupInfo& r) {
    RecordWriter w = Writer<TeamGroupInfo>();
    w.TextList(View(r.teams));
    w.TextList(View(r.matches));
    // The three lists are stored independently, and nothing here or in Decode compares their
    // lengths. Code that walks them side by side has to check that itself.
    w.U8List(View(r.points));
    return w.Finish();
}

template <>
Result<TeamGroupInfo> RecordCodec::Decode<TeamGroupInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<TeamGroupInfo>::kName, RecordType<TeamGroupInfo>::kVersion);
    TeamGroupInfo r;
    r.teams = in.TextList();
    r.matches = in.TextList();
    r.points = in.U8List();
    return Finish(in, std::move(r));
}

// --- MatchSettingInfo ----------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const MatchSettingInfo& r) {
    RecordWriter w = Writer<MatchSettingInfo>();
    w.Text(r.team1);
    w.Text(r.team2);
    w.U8(r.type);
    w.U8(r.winner);
    w.I32(r.day);
    return w.Finish();
}

template <>
Result<MatchSettingInfo> RecordCodec::Decode<MatchSettingInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<MatchSettingInfo>::kName,
                    RecordType<MatchSettingInfo>::kVersion);
    MatchSettingInfo r;
    r.team1 = in.Text();
    r.team2 = in.Text();
    r.type = in.U8();
    r.winner = in.U8();
    r.day = in.I32();
    return Finish(in, std::move(r));
}

// --- MapResult: one list of exactly 16 bytes -----------------------------------------------

RecordBytes RecordCodec::Encode(const MapResult& r) {
    RecordWriter w = Writer<MapResult>();
    // The array is always there, so unlike the optional lists it goes to the writer as a plain
    // span and is never written as absent.
    w.U8List(std::span<const uint8_t>(r.result));
    return w.Finish();
}

template <>
Result<MapResult> RecordCodec::Decode<MapResult>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<MapResult>::kName, RecordType<MapResult>::kVersion);
    std::optional<std::vector<uint8_t>> list = in.U8List();
    // The reader is asked first, since a failed read may also leave the list missing; the caller
    // then gets the reading error rather than a misleading one about the entry count.
    if (Status s = in.Finish(); !s.Ok()) return Result<MapResult>::Failure("MapResult: " + s.error);
    MapResult r;
    // The size must be settled before the copy, because r.result has a fixed size and std::copy
    // would write past its end for a longer list. A list of 15 is refused too, not padded.
    if (!list || list->size() != r.result.size()) {
        return Result<MapResult>::Failure("MapResult: the summary does not hold 16 entries");
    }
    std::copy(list->begin(), list->end(), r.result.begin());
    return Result<MapResult>::Success(r);
}

// --- Stat: the whole object, every field in declared order ---------------------------------

RecordBytes RecordCodec::Encode(const Stat& r) {
    RecordWriter w = Writer<Stat>();
    // A text, three floats, then 17 integers from day to damage. Decode takes them back in that
    // order.
    w.Text(r.nickname);
    w.F32(r.kast);
    w.F32(r.rating);
    w.F32(r.impact);
    for (int32_t v : {r.day, r.kills, r.deaths, r.assists, r.entries, r.rounds, r.x1, r.x2, r.x3,
                      r.x4, r.x5, r.v1, r.v2, r.v3, r.v4, r.v5, r.damage}) {
        w.I32(v);
    }
    return w.Finish();
}

template <>
Result<Stat> RecordCodec::Decode<Stat>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<Stat>::kName, RecordType<Stat>::kVersion);
    Stat r;
    // Text gives an optional while r.nickname is a plain string, so the value waits in a local
    // until its presence has been checked.
    std::optional<std::string> nickname = in.Text();
    r.kast = in.F32();
    r.rating = in.F32();
    r.impact = in.F32();
    for (int32_t* v : {&r.day, &r.kills, &r.deaths, &r.assists, &r.entries, &r.rounds, &r.x1,
                       &r.x2, &r.x3, &r.x4, &r.x5, &r.v1, &r.v2, &r.v3, &r.v4, &r.v5,
                       &r.damage}) {
        *v = in.I32();
    }
    if (Status s = in.Finish(); !s.Ok()) return Result<Stat>::Failure("Stat: " + s.error);
    // The line's nickname is a plain text of the object; a line without one is not a line.
    if (!nickname) return Result<Stat>::Failure("Stat: the line has no nickname");
    r.nickname = std::move(*nickname);
    return Result<Stat>::Success(std::move(r));
}

// --- CareerInfo ----------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const CareerInfo& r) {
    RecordWriter w = Writer<CareerInfo>();
    w.I32(r.matchesPlayed);
    w.I32(r.matchesWon);
    w.I32(r.bestPlace);
    // The lists here are optional, and an absent one is kept apart from an empty one. The timeline
    // has to remain the last item, since Decode tells older records by their ending before it.
    w.I32List(View(r.titles));
    w.TextList(View(r.nicknames));
    w.I32List(View(r.appearances));
    w.I32List(View(r.timeline));
    return w.Finish();
}

// --- ContinuationInfo ----------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const ContinuationInfo& r) {
    RecordWriter w = Writer<ContinuationInfo>();
    // All nine items are expected on reading: the Decode for this type has no AtEnd test, so a
    // record that stops early is refused rather than filled with defaults.
    w.Text(r.random);
    w.I32(r.adaptiveDifficulty);
    w.U8List(View(r.winsloses));
    w.U8(r.winslosesIndex);
    w.TextList(View(r.registry));
    w.U8List(View(r.wantsChanges));
    w.F32List(View(r.figures));
    w.U8List(View(r.formDecay));
    w.I32List(View(r.values));
    return w.Finish();
}

// This specialization belongs to the CareerInfo Encode further up, not to the ContinuationInfo one
// directly above it; a change to either layout has to be made in both places.
template <>
Result<CareerInfo> RecordCodec::Decode<CareerInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<CareerInfo>::kName, RecordType<CareerInfo>::kVersion);
    CareerInfo r;
    r.matchesPlayed = in.I32();
    r.matchesWon = in.I32();
    r.bestPlace = in.I32();
    r.titles = in.I32List();
    r.nicknames = in.TextList();
    r.appearances = in.I32List();
    // The timeline came later; a record saved before it ends here.
    if (!in.AtEnd()) r.timeline = in.I32List();
    return Finish(in, std::move(r));
}

template <>
Result<ContinuationInfo> RecordCodec::Decode<ContinuationInfo>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<ContinuationInfo>::kName,
                    RecordType<ContinuationInfo>::kVersion);
    ContinuationInfo r;
    r.random = in.Text();
    r.adaptiveDifficulty = in.I32();
    r.winsloses = in.U8List();
    r.winslosesIndex = in.U8();
    r.registry = in.TextList();
    r.wantsChanges = in.U8List();
    r.figures = in.F32List();
    r.formDecay = in.U8List();
    r.values = in.I32List();
    return Finish(in, std::move(r));
}

// --- StorySample ---------------------------------------------------------------------------

RecordBytes RecordCodec::Encode(const StorySample& r) {
    RecordWriter w = Writer<StorySample>();
    w.I32(r.day);
    w.Text(r.club);
    w.I16(r.place);
    w.I16(r.points);
    // Money is written with 64 bits here, whereas TeamInfo stores its money with 32. Decode must
    // read it with I64 to match.
    w.I64(r.money);
    w.I16(r.strength);
    for (uint8_t v : {r.form, r.chemistry, r.psychology, r.stage}) w.U8(v);
    w.I32List(std::span<const int32_t>(r.titles));
    return w.Finish();
}

template <>
Result<StorySample> RecordCodec::Decode<StorySample>(std::span<const uint8_t> bytes) {
    RecordReader in(bytes, RecordType<StorySample>::kName, RecordType<StorySample>::kVersion);
    StorySample r;
    r.day = in.I32();
    // The club and the titles go to locals because the sample's own fields are not optional; they
    // are moved into r only after all three checks below have passed.
    const std::optional<std::string> club = in.Text();
    r.place = in.I16();
    r.points = in.I16();
    r.money = in.I64();
    r.strength = in.I16();
    for (uint8_t* v : {&r.form, &r.chemistry, &r.psychology, &r.stage}) *v = in.U8();
    const std::optional<std::vector<int32_t>> titles = in.I32List();
    if (Status s = in.Finish(); !s.Ok()) return Result<StorySample>::Failure("StorySample: " + s.error);
    if (!club) return Result<StorySample>::Failure("StorySample: the sample has no club");
    // Guards the copy into the fixed-size titles. A sample stored with another number of tiers is
    // refused as a whole, not cut or padded.
    if (!titles || titles->size() != r.titles.size()) {
        return Result<StorySample>::Failure("StorySample: titles are not one per tier");
    }
    r.club = *club;
    std::copy(titles->begin(), titles->end(), r.titles.begin());
    return Result<StorySample>::Success(std::move(r));
}

// --- The match counter: a bare 32-bit integer ----------------------------------------------

RecordBytes RecordCodec::Encode(int32_t counter) { return IntRecord::Encode(counter); }

template <>
Result<int32_t> RecordCodec::Decode<int32_t>(std::span<const uint8_t> bytes) {
    return IntRecord::Decode(bytes);
}

}  // namespace quillor

namespace quillor {

namespace {

// Proves that bytes are in the written form by a round trip: decode, encode, compare. Success
// carries the type's name, not the record. Values that decode well but were stored in another form
// fail here.
template <class T>
Result<std::string> Recoded(std::span<const uint8_t> bytes) {
    Result<T> record = RecordCodec::Decode<T>(bytes);
    if (!record.Ok()) return Result<std::string>::Failure(record.error);
    const RecordBytes again = RecordCodec::Encode(*record.value);
    // The form of std::equal with both ends also compares the lengths, so one extra or missing
    // byte is enough to fail.
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        return Result<std::string>::Failure(std::string(RecordType<T>::kName) +
                                            ": not written as this program writes it");
    }
    return Result<std::string>::Success(RecordType<T>::kName);
}

}  // namespace

// Reads just far enough to find the type name, and leaves version and fields unchecked. A name
// returned from here therefore does not mean that the record is whole; Check goes on to decode it.
std::optional<std::string> RecordCodec::TypeOf(std::span<const uint8_t> bytes) {
    // The record's array head, then its first item, a text of known length.
    std::size_t pos = 0;
    // Reads one CBOR item head at pos and moves past it. The top three bits are the major type,
    // the low five the argument or its size: 0x82 gives major 4 and argument 2, an array of two
    // items.
    auto head = [&](uint8_t& major, uint64_t& arg) {
        if (pos >= bytes.size()) return false;
        const uint8_t initial = bytes[pos++];
        major = static_cast<uint8_t>(initial >> 5);
        const uint8_t info = initial & 31;
        if (info < 24) {
            arg = info;
            return true;
        }
        // Values 28 to 31 have no argument bytes to read; 31 marks an indefinite length, which is
        // not accepted here.
        if (info > 27) return false;
        // 24, 25, 26 and 27 mean 1, 2, 4 and 8 argument bytes, highest byte first. For 0x19 0x01
        // 0x00 the low bits are 25, so n is 2 and arg becomes 256.
        const std::size_t n = std::size_t{1} << (info - 24);
        // pos never exceeds the size, so this subtraction cannot wrap, and the loop below stays
        // within the input.
        if (bytes.size() - pos < n) return false;
        arg = 0;
        for (std::size_t i = 0; i < n; ++i) arg = (arg << 8) | bytes[pos++];
        return true;
    };
    uint8_t major = 0;
    uint64_t arg = 0;
    // Major type 4 is an array; it needs at least two items, so a type name with nothing after it
    // is no record.
    if (!head(major, arg) || major != 4 || arg < 2) return std::nullopt;
    // Major type 3 is a text. The tests run from left to right, so pos already stands behind the
    // head when the length is held against the bytes that remain. The string built below thus
    // never reaches past the input.
    if (!head(major, arg) || major != 3 || arg > 64 || arg > bytes.size() - pos) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<std::size_t>(arg));
}

// Gives the type's name on success and the reason on failure. The stored name is known only at run
// time while Decode needs its type at compile time, hence one line per type. A new record type
// must be added here too, or its records end up in the unknown type failure at the bottom.
Result<std::string> RecordCodec::Check(std::span<const uint8_t> bytes) {
    const std::optional<std::string> type = TypeOf(bytes);
    if (!type) return Result<std::string>::Failure("not a record");
    if (*type == RecordType<AcademyInfo>::kName) return Recoded<AcademyInfo>(bytes);
    if (*type == RecordType<PlayerInfo>::kName) return Recoded<PlayerInfo>(bytes);
    if (*type == RecordType<TeamInfo>::kName) return Recoded<TeamInfo>(bytes);
    if (*type == RecordType<TournamentInfo>::kName) return Recoded<TournamentInfo>(bytes);
    if (*type == RecordType<TeamGroupInfo>::kName) return Recoded<TeamGroupInfo>(bytes);
    if (*type == RecordType<MatchSettingInfo>::kName) return Recoded<MatchSettingInfo>(bytes);
    if (*type == RecordType<MapResult>::kName) return Recoded<MapResult>(bytes);
    if (*type == RecordType<Stat>::kName) return Recoded<Stat>(bytes);
    if (*type == RecordType<ContinuationInfo>::kName) return Recoded<ContinuationInfo>(bytes);
    if (*type == RecordType<CareerInfo>::kName) return Recoded<CareerInfo>(bytes);
    if (*type == RecordType<StorySample>::kName) return Recoded<StorySample>(bytes);
    // The same round trip as Recoded, written out because the type name and both conversions come
    // from IntRecord.
    if (*type == IntRecord::kType) {
        Result<int32_t> value = IntRecord::Decode(bytes);
        if (!value.Ok()) return Result<std::string>::Failure(value.error);
        const RecordBytes again = IntRecord::Encode(*value.value);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
            return Result<std::string>::Failure("int32: not written as this program writes it");
        }
        return Result<std::string>::Success(IntRecord::kType);
    }
    // Reached when the head and the type name are readable but no codec here goes by that name.
    return Result<std::string>::Failure("a record of the unknown type " + *type);
}

}  // namespace quillor
