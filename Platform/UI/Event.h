#pragma once

#include "Platform/UI/Responder.h"

#include <memory>

namespace platform::ui {

class View;

enum class EventType { Touches, Motion, RemoteControl };

// The touches of one moment: every finger down, with the one(s) that just changed delivered alongside.
class Event {
public:
    Event(TouchSet allTouches, double timestamp, EventType type = EventType::Touches)
        : touches_(std::move(allTouches))
        , timestamp_(timestamp)
        , type_(type)
    {
    }

    EventType type() const { return type_; }
    double timestamp() const { return timestamp_; }
    const TouchSet& allTouches() const { return touches_; }
    TouchSet touchesForView(const View* view) const;

private:
    TouchSet touches_;
    double timestamp_;
    EventType type_;
};

} // namespace platform::ui
