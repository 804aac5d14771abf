/*
 * Keeps one first responder for the whole process and its observers in function statics, and
 * passes unhandled touches along nextResponder(). Taking focus first asks the current holder to
 * resign, so with the base methods a handover reaches observers as two changes: old to null, then
 * null to new. Both go through setFirstResponder(), which alone writes the slot.
 */
#include "Platform/UI/Responder.h"

#include <map>
#include <string>

namespace platform::ui {

namespace {

std::weak_ptr<Responder>& currentFirst()
{
    // Weak, so focus does not keep a responder alive; once it is destroyed, the slot reads as
    // none.
    static std::weak_ptr<Responder> first;
    return first;
}

std::map<long, Responder::FirstResponderObserver>& observers()
{
    static std::map<long, Responder::FirstResponderObserver> all;
    return all;
}

long nextObserverId = 1;

} // namespace

Responder::~Responder() = default;

std::shared_ptr<Responder> Responder::firstResponder()
{
    return currentFirst().lock();
}

bool Responder::isFirstResponder() const
{
    auto first = currentFirst().lock();
    return first && first.get() == this;
}

void Responder::setFirstResponder(const std::shared_ptr<Responder>& responder)
{
    auto previous = currentFirst().lock();
    // Stored before anyone is told, so an observer that asks firstResponder() already gets the new
    // one.
    currentFirst() = responder;
    if (previous == responder)
        return;
    // Copied, so an observer may add or remove observers while being told.
    auto copy = observers();
    for (auto& [id, observer] : copy)
        observer(previous, responder);
}

bool Responder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    // Checked before the current holder is asked to resign, so a responder that cannot take focus
    // leaves it where it was.
    if (!canBecomeFirstResponder())
        return false;
    if (auto current = currentFirst().lock()) {
        if (!current->resignFirstResponder())
            return false;
    }
    // Needs this object to be owned by a shared_ptr; otherwise shared_from_this() throws.
    setFirstResponder(shared_from_this());
    return true;
}

bool Responder::resignFirstResponder()
{
    if (!isFirstResponder())
        return false;
    if (!canResignFirstResponder())
        return false;
    setFirstResponder(nullptr);
    return true;
}

long Responder::addFirstResponderObserver(FirstResponderObserver observer)
{
    long id = nextObserverId++;
    observers()[id] = std::move(observer);
    return id;
}

void Responder::removeFirstResponderObserver(long id)
{
    observers().erase(id);
}

void Responder::insertText(const std::string&) { }

void Responder::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesCancelled(touches, event);
}

} // namespace platform::ui
