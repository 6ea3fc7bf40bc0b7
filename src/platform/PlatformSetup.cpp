/*
 * Builds a Platform in a fixed order: check the options, find and create the folder, lock it, open
 * the stores, then seed the random sources. Any failure returns at once with its message, and the
 * half-built platform closes its stores before it lets go of the lock. OpenCareerSlot serves both
 * this start and a later change of career, so both follow the same path.
 */
#include "platform/PlatformSetup.h"

#include "platform/CareerSlots.h"
#include "platform/DataFolder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SeededRandom.h"
#include "platform/SlotSettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

namespace {

Result<std::unique_ptr<SqliteSettingsStore>> OpenDatabase(const std::filesystem::path& path, bool salvage) {
    return SqliteSettingsStore::Open(path.string(), /*onlyThisProcess=*/true,
                                     salvage ? SqliteSettingsStore::OnDamage::Salvage
                                             : SqliteSettingsStore::OnDamage::Refuse);
}

}  // namespace

Result<std::unique_ptr<Platform>> OpenPlatform(const PlatformOptions& options) {
    using Opened = Result<std::unique_ptr<Platform>>;
    // Checked before the folder is touched, so a bad slot number creates nothing on the disk. It
    // fails even when noCareer is set.
    if (options.career && !CareerSlots::Valid(*options.career)) {
        return Opened::Failure("--career: " + std::to_string(*options.career) +
                               " is not a career slot from 1 to " + std::to_string(CareerSlots::kSlots));
    }
    Result<DataFolder> folder = DataFolder::Resolve(options.dataDir);
    if (!folder.Ok()) return Opened::Failure(folder.error);
    if (Status made = folder.value->CreateFolder(); !made.Ok()) return Opened::Failure(made.error);
    // The folder is this process's before anything in it is opened.
    auto lock = FolderLock::Acquire(folder.value->Path());
    if (!lock.Ok()) return Opened::Failure(lock.error);

    auto platform = std::make_unique<Platform>();
    platform->dataFolder = folder.value->Path();
    platform->folderLock = std::move(*lock.value);
    // Stays in use when the shared settings are not wanted; otherwise the database replaces it
    // below.
    std::unique_ptr<SettingsStore> game = std::make_unique<MemorySettingsStore>();
    if (options.sharedSettings) {
        auto opened = OpenDatabase(platform->dataFolder / CareerSlots::kInterfaceFile, options.salvage);
        if (!opened.Ok()) return Opened::Failure(opened.error);
        // The notes are read while the result still owns the store, which the next line moves
        // away.
        for (const std::string& note : (*opened.value)->OpeningNotes()) platform->log->Warning(note);
        game = std::move(*opened.value);
    }
    platform->settings = std::make_unique<SlotSettingsStore>(std::move(game));
    // noCareer wins over a requested slot: with noCareer and career 2, nothing is opened. An empty
    // answer from Default also leaves the platform without a career, which is no failure.
    const std::optional<int> slot = options.noCareer ? std::nullopt
                                    : options.career ? options.career
                                                     : CareerSlots::Default(platform->dataFolder);
    if (slot) {
        if (Status opened = OpenCareerSlot(*platform, *slot, options.salvage); !opened.Ok()) {
            return Opened::Failure(opened.error);
        }
    }
    platform->random = std::make_unique<SeededRandom>(options.seed);
    // The cosmetic source gets a seed derived from the main one, so it repeats from run to run yet
    // differs from it: seed 1 gives 0x9e3779b97f4a7c14.
    platform->cosmeticRandom = std::make_unique<SeededRandom>(options.seed ^ 0x9e3779b97f4a7c15ULL);
    platform->device = DeviceInfo::FromEnvironment();
    return Opened::Success(std::move(platform));
}

Status OpenCareerSlot(Platform& platform, int slot, bool salvage) {
    // The cast gives null for any other kind of store, which has no slots to switch.
    auto* slots = dynamic_cast<SlotSettingsStore*>(platform.settings.get());
    if (slots == nullptr) return Status::Failure("this store holds one career only");
    if (!CareerSlots::Valid(slot)) return Status::Failure("no career slot " + std::to_string(slot));
    // The new database is opened before the slot store is changed, so a failure here leaves the
    // career that was open in place.
    auto opened = OpenDatabase(platform.dataFolder / CareerSlots::FileName(slot), salvage);
    if (!opened.Ok()) return Status::Failure(opened.error);
    for (const std::string& note : (*opened.value)->OpeningNotes()) platform.log->Warning(note);
    slots->OpenCareer(std::move(*opened.value), slot);
    return Status::Success();
}

int OpenSlot(const Platform& platform) {
    const auto* slots = dynamic_cast<const SlotSettingsStore*>(platform.settings.get());
    return slots == nullptr ? 1 : slots->Slot();
}

}  // namespace quillor
