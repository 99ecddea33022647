#pragma once

#include <vector>

// A window that hears the input that other clients' grabs hide (FltkRawInput).
class FltkRawInputTarget {
public:
    // Shown and the active window: the one that the user's input is meant for.
    virtual bool TakesRawInput() = 0;
    // A key by its X key code, a button by its number (the wheel's steps and the side buttons
    // among them), a move.
    virtual void SendRawKey(unsigned keycode) = 0;
    virtual void SendRawButton(unsigned button) = 0;
    virtual void SendRawMove() = 0;

protected:
    ~FltkRawInputTarget() = default;
};

// Input that no other client's grab hides: XInput 2 raw events on the root window. While another
// client holds a grab of the keyboard or the pointer (a menu, a drag, a stuck program), keys,
// buttons and moves go to that client alone; a topmost window that covers the others would then
// hear nothing. A watched window that takes raw input gets such input all the same, as the
// messages its own X window sends: what its X window received as well is not sent twice. Where
// the server offers no XInput 2.1, nothing changes.
class FltkRawInput {
public:
    void Watch(FltkRawInputTarget* target);
    void Forget(FltkRawInputTarget* target);

private:
    // One input event: its raw event type and detail (key code or button), and the server time
    // that the raw event and the core event for the same input share.
    struct Input {
        int type;
        unsigned detail;
        unsigned long time;
    };

    bool Available();
    FltkRawInputTarget* Target() const;
    bool ReachedUs(const Input& raw) const;
    static int Intercept(void* event, void* data);
    static void Deliver(void* data);

    bool probed_ = false;
    int opcode_ = -1; // the extension's major opcode; -1 where the server has no XInput 2.1
    std::vector<FltkRawInputTarget*> targets_;
    // What one round of the event loop brought: raw events, and the core events that reached one
    // of this program's windows.
    std::vector<Input> raw_;
    std::vector<Input> core_;
};
