#pragma once

#include <functional>
#include <string>

// A voice that says short Dutch phrases while the program goes on.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Starts saying the phrase and returns at once; a phrase still playing is cut off.
    // False when nothing will be heard (no voice, no sound device, an empty phrase).
    virtual bool say(const std::string& phrase) = 0;
    // Cuts off the phrase that is playing, if any.
    virtual void stop() = 0;
    // Called on the program's own thread whenever the voice has fallen silent: a phrase ended
    // or was cut off with nothing after it.
    virtual void setSilenceHandler(std::function<void()> handler) = 0;
};
