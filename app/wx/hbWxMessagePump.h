#pragma once
// The message pump of the program: handles the waiting events of the active event loop, never
// re-entering itself.
#include "app/hbHosts.h"

class hbWxMessagePump : public hbMessagePump {
public:
    void Pump() override;

private:
    bool m_pumping = false;
};
