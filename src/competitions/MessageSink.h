#pragma once
// Where the competition rules send the messages they show the user (the champion of an event,
// for example). The controller shows them as pop-ups in the current language; tests record
// them.

#include "core/Message.h"

namespace quillor {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowPopUp(const Message& message) = 0;
};

}  // namespace quillor
