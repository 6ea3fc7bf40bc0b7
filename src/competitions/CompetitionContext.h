#pragma once
// What the tournament rules work with besides the tournament itself: the team registry (ranking,
// Major invitations, teams by name), the calendar (calendar indices, the event a qualifier
// feeds), the random source of the draws, the match store (the counter "index" and the stored
// statistics) and the sink of the messages they show. The owner of these objects builds one and
// hands it to the rules; nothing here is owned.

namespace quillor {

class Events;
class MatchSave;
class MessageSink;
class RandomSource;
class Teams;

struct CompetitionContext {
    Teams& teams;
    Events& events;
    RandomSource& random;
    MatchSave& store;
    MessageSink& messages;
};

}  // namespace quillor
