#pragma once

#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

// A page known by its class name and its title that shows only its title, for features whose own
// pages are not built yet. Its name decides the class rules (KVPageClassRegistry).
class KVNamedPage : public platform::ui::ViewController {
public:
    static std::shared_ptr<KVNamedPage> create(std::string className, std::string title);

    const std::string& pageClassName() const { return pageClassName_; }
    // Registers a named page class that makes such pages with the title.
    static void registerNamedClass(
        const std::string& className, const std::string& title, const std::string& superName = {});

protected:
    KVNamedPage(std::string className, std::string title);
    void viewDidLoad() override;

private:
    std::string pageClassName_;
};
