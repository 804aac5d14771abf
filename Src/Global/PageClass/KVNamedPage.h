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
    // The address a web page of the class is opened with (empty for a native page).
    const std::string& address() const { return address_; }
    void setAddress(std::string address) { address_ = std::move(address); }
    // Registers a named page class that makes such pages with the title.
    static void registerNamedClass(
        const std::string& className, const std::string& title, const std::string& superName = {});

protected:
    KVNamedPage(std::string className, std::string title);
    void viewDidLoad() override;

private:
    std::string pageClassName_;
    std::string address_;
};
