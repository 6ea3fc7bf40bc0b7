#include "career/Manager.h"

namespace quillor {

Manager::Manager(Platform& platformServices)
    : platform(platformServices), layout(platformServices.layout) {
    mainInstance = this;
    platform.layout.SetActive(layout["welcomeUI"], true);
}

Manager::~Manager() {
    platform.scheduler.StopAll(this);
    if (mainInstance == this) mainInstance = nullptr;
}

}  // namespace quillor
