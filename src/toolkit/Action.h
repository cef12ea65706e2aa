// Commands shared by the controls that invoke them (tool buttons), enabled by
// update rules that run whenever the application becomes idle.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class Action {
public:
    Action(std::string caption, int imageIndex) : caption_(std::move(caption)), imageIndex_(imageIndex) {}

    const std::string& Caption() const { return caption_; }
    int ImageIndex() const { return imageIndex_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Runs OnExecute when the action is enabled.
    void Execute();
    void Update() {
        if (OnUpdate) OnUpdate();
    }

    std::function<void()> OnExecute;
    std::function<void()> OnUpdate;
    // Told when Enabled changes (the control showing the action).
    std::function<void()> OnChange;

private:
    std::string caption_;
    int imageIndex_;
    bool enabled_ = true;
};

// Runs the update rules of its actions each time the application becomes idle.
class ActionList {
public:
    explicit ActionList(std::vector<Action*> actions);
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

private:
    std::vector<Action*> actions_;
    int idleHandler_;
};

}  // namespace toolkit
