// The controller's part in the careers of the data folder: the list of careers, the choice made
// there, and the welcome's way to the list.

#include <algorithm>
#include <string>

#include "career/CareerShelf.h"
#include "career/DateText.h"
#include "career/Manager.h"
#include "platform/CareerSlots.h"
#include "platform/PlatformSetup.h"
#include "platform/SlotSettingsStore.h"

namespace quillor {

bool Manager::CareerOpen() const { return OpenSlot(platform) != 0; }

void Manager::WireCareers() {
    careerList.RegisterActions(actions);
    careerList.entries = [this] {
        return CareerShelf::Read(platform.dataFolder, OpenSlot(platform),
                                 CareerOpen() ? platform.settings.get() : nullptr);
    };
    careerList.dateOf = [](int32_t onDay) { return DateText::GetDateText(onDay - day); };
    careerList.continueCareer = [this](int slot) { EnterSlot(slot); };
    careerList.newCareer = [this](int slot) { EnterSlot(slot); };
    careerList.deleteCareer = [this](int slot) { return DeleteSlot(slot); };
    // A folder of one career offers the list from its welcome while a slot is free.
    careerList.offerList = [this] {
        if (dynamic_cast<const SlotSettingsStore*>(platform.settings.get()) == nullptr) return false;
        return CareerOpen() && !welcome.WelcomeLeft() &&
               CareerSlots::Taken(platform.dataFolder).size() == 1 &&
               CareerSlots::FirstFree(platform.dataFolder).has_value();
    };
    careerList.openList = [this] { AskForCareerList(); };
    // Without a career open the welcome leads to the list.
    welcome.leadElsewhere = [this] {
        if (CareerOpen()) return false;
        SwitchMenu("careers");
        return true;
    };
}

void Manager::ApplyGameSettings(bool restart) {
    if (matchSave.HasKey("lang")) {
        TranslateObject::language = static_cast<Language>(std::clamp(matchSave.GetInt("lang"), 0, 2));
    } else {
        const std::string& system = platform.device.systemLanguage;
        TranslateObject::language = system == "Russian"  ? Language::Russian
                                    : system == "German" ? Language::German
                                                         : Language::English;
    }
    if (matchSave.HasKey("refresher")) {
        rateSetting = static_cast<uint8_t>(std::clamp(matchSave.GetInt("refresher"), 0, 2));
    } else {
        rateSetting = platform.device.refreshRate <= 64 ? 1 : 0;
    }
    if (matchSave.HasKey("resu")) skipResults = static_cast<uint8_t>(std::clamp(matchSave.GetInt("resu"), 0, 2));
    if (matchSave.HasKey("volume")) {
        platform.audio->SetVolume(static_cast<float>(std::clamp(matchSave.GetInt("volume"), 0, 100)) * 0.01f);
    }
    settings.FrameLangugage(restart);
    settings.ResultsLangugage();
    settings.UpdateLangugage();
    settings.SoundSetting(platform.audio->Volume());
    labels.RefreshVisible();
}

void Manager::EnterSlot(int slot) {
    if (CareerOpen()) return;
    if (Status opened = OpenCareerSlot(platform, slot); !opened.Ok()) {
        ShowPopUp(Tr("The career could not be opened: ", "Карьеру не удалось открыть: ",
                     "Die Karriere konnte nicht geöffnet werden: ") +
                  opened.error);
        careerList.AllowChoice();
        return;
    }
    // As a start with this career would: its store prepared, the career loaded (a refused one
    // is asked about), then the welcome's way on. Nothing kept of the records before belongs
    // to it.
    saveManager.Forget();
    PrepareCareerStore();
    if (!LoadOpenCareer()) return;
    ShowStoreRepairs();
    welcome.EnterCareer();
}

std::string Manager::DeleteSlot(int slot) {
    // The open career's file is in use; the list shows only while none is open.
    if (slot == OpenSlot(platform)) return "the career is open";
    const Status deleted = CareerSlots::Delete(platform.dataFolder, slot);
    if (!deleted.Ok()) {
        platform.log->Warning("career " + std::to_string(slot) + " not deleted: " + deleted.error);
        return deleted.error;
    }
    return {};
}

void Manager::AskForCareerList() {
    // Nothing has been played since the start (the welcome is still up): the career is left as
    // it is on the disk, and the next run opens the list.
    if (welcome.WelcomeLeft()) return;
    nextStart = 0;
    dontsaveprogress = true;
    platform.app.Quit();
}

}  // namespace quillor
