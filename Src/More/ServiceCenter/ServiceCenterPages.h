#pragma once

// Registers the service centre's pages by class name (over the shell's stand-ins): the service
// centre, About, the feedback form and the share-the-app page.
class ServiceCenterPages {
public:
    static void registerAll();
};
