#include "career/Manager.h"

namespace quillor {

namespace {

TranslateObject TranslationTable(const UiData& uiData) {
    TranslateObject table;
    table.defaultTexts = uiData.DefaultTexts();
    return table;
}

}  // namespace

Manager::Manager(Platform& platformServices, const UiData& uiData)
    : IconTables(IconTables::FromUiData(uiData)),
      platform(platformServices),
      layout(platformServices.layout),
      actions(*platformServices.log),
      translateObject(TranslationTable(uiData)),
      labels(platformServices.layout, layout, uiData, translateObject),
      adManager(*platformServices.ads, *platformServices.settings, *platformServices.log,
                QUILLOR_AD_GAME_ID),
      screens(layout, platformServices.scheduler, adManager),
      settings(layout, *platformServices.audio, platformServices.pacing, screens,
               TranslateObject::language) {
    mainInstance = this;
    screens.RegisterActions(actions);
    settings.RegisterActions(actions);
    actions.InstallOn(platform.layout);
    screens.SetScreenDrawer("settings", [this] { settings.Refresh(); });
    adManager.Start();
    platform.layout.SetActive(layout["welcomeUI"], true);
}

Manager::~Manager() {
    platform.scheduler.StopAll(this);
    if (mainInstance == this) mainInstance = nullptr;
}

}  // namespace quillor
