#include "platform/PlatformSetup.h"

#include "platform/DataFolder.h"
#include "platform/SeededRandom.h"
#include "platform/SqliteSettingsStore.h"

namespace quillor {

Result<std::unique_ptr<Platform>> OpenPlatform(const PlatformOptions& options) {
    Result<DataFolder> folder = DataFolder::Resolve(options.dataDir);
    if (!folder.Ok()) return Result<std::unique_ptr<Platform>>::Failure(folder.error);
    if (Status made = folder.value->CreateFolder(); !made.Ok()) {
        return Result<std::unique_ptr<Platform>>::Failure(made.error);
    }
    // The folder is this process's before anything in it is opened.
    auto lock = FolderLock::Acquire(folder.value->Path());
    if (!lock.Ok()) return Result<std::unique_ptr<Platform>>::Failure(lock.error);
    const std::filesystem::path storePath = folder.value->Path() / SqliteSettingsStore::kFileName;
    auto store = SqliteSettingsStore::Open(storePath.string(), /*onlyThisProcess=*/true,
                                           options.salvage ? SqliteSettingsStore::OnDamage::Salvage
                                                           : SqliteSettingsStore::OnDamage::Refuse);
    if (!store.Ok()) return Result<std::unique_ptr<Platform>>::Failure(store.error);
    const std::vector<std::string> notes = (*store.value)->OpeningNotes();

    auto platform = std::make_unique<Platform>();
    platform->dataFolder = folder.value->Path();
    platform->folderLock = std::move(*lock.value);
    platform->settings = std::move(*store.value);
    platform->random = std::make_unique<SeededRandom>(options.seed);
    platform->cosmeticRandom = std::make_unique<SeededRandom>(options.seed ^ 0x9e3779b97f4a7c15ULL);
    platform->device = DeviceInfo::FromEnvironment();
    for (const std::string& note : notes) platform->log->Warning(note);
    return Result<std::unique_ptr<Platform>>::Success(std::move(platform));
}

}  // namespace quillor
