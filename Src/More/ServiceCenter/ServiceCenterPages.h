#pragma once

// Registers the service centre's pages by class name (over the shell's stand-ins): the service
// centre, About, the feedback form, the share-the-app page and the help centre.
class ServiceCenterPages {
public:
    static void registerAll();
};
