#pragma once

namespace ndis {

// Asking the system to restart the computer.
class Restart
{
public:
    virtual ~Restart();
    // True when the system accepted the request (it will then end the program); false when it was
    // refused for any reason.
    virtual bool RequestRestart() = 0;
};

} // namespace ndis
