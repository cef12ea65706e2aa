/*
 * Enables and runs actions, and ties an action list's update rules to the application's idle work
 * for as long as the list lives.
 */
#include "toolkit/Action.h"

#include "toolkit/Application.h"

namespace toolkit {

void Action::SetEnabled(bool enabled) {
    // An unchanged state tells no one, so a control redraws only on a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (OnChange) OnChange();
}

void Action::Execute() {
    if (enabled_ && OnExecute) OnExecute();
}

ActionList::ActionList(std::vector<Action*> actions)
    : actions_(std::move(actions)), idleHandler_(Application::Instance().AddIdleHandler([this] {
          for (Action* action : actions_) action->Update();
      })) {}

ActionList::~ActionList() { Application::Instance().RemoveIdleHandler(idleHandler_); }

}  // namespace toolkit
