#pragma once

// Registers the customer-service pages by class name (over the shell's stand-ins): the human-agent
// chat, the robot chat and the customer-service home.
class OnlineCustomerServicePages {
public:
    static void registerAll();
};
