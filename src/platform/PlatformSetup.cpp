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
    const std::filesystem::path storePath = folder.value->Path() / SqliteSettingsStore::kFileName;
    auto store = SqliteSettingsStore::Open(storePath.string());
    if (!store.Ok()) return Result<std::unique_ptr<Platform>>::Failure(store.error);

    auto platform = std::make_unique<Platform>();
    platform->dataFolder = folder.value->Path();
    platform->settings = std::move(*store.value);
    platform->random = std::make_unique<SeededRandom>(options.seed);
    platform->device = DeviceInfo::FromEnvironment();
    return Result<std::unique_ptr<Platform>>::Success(std::move(platform));
}

}  // namespace quillor
