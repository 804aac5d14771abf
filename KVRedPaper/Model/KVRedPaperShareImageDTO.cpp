#include "KVRedPaper/Model/KVRedPaperShareImageDTO.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<platform::gfx::Image> KVRedPaperShareImageDTO::composeImageByImage(
    const std::shared_ptr<platform::gfx::Image>& background, const std::string& text)
{
    const auto size = background ? background->size() : platform::gfx::Size(640, 1136);
    auto view = platform::ui::ImageView::create(Rect(0, 0, size.width * 0.5, size.height * 0.5));
    view->setImage(background);
    const double width = view->frame().size.width;
    const double height = view->frame().size.height;
    auto invitation = platform::ui::Label::create(Rect(15, height - 170, width - 30, 21));
    invitation->setText(kInvitation);
    invitation->setFont(Font::systemFontOfSize(17));
    invitation->setTextColor(Color::whiteColor());
    invitation->setBackgroundColor(Color::clearColor());
    invitation->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->addSubview(invitation);
    auto code = platform::ui::Label::create(Rect(20, invitation->frame().maxY() + 30, width - 40, 70));
    code->setText(text);
    code->setFont(Font::systemFontOfSize(70));
    code->setTextColor(Color::whiteColor());
    code->setBackgroundColor(Color::clearColor());
    code->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->addSubview(code);
    return platform::ui::Renderer::snapshot(*view, platform::ui::Screen::mainScreen().scale());
}

std::string KVRedPaperShareImageDTO::albumFolder()
{
    return platform::Home::library() + "/PhotoAlbum";
}

void KVRedPaperShareImageDTO::savePhotosAlbum(
    const std::shared_ptr<platform::gfx::Image>& image, SaveCompletion completion)
{
    // Encoded here, where the picture was made; the file is written off the main thread.
    auto bytes = std::make_shared<platform::Data>(image ? image->jpegData(1.0) : platform::Data());
    auto done = std::make_shared<SaveCompletion>(std::move(completion));
    platform::DispatchQueue::global().async([bytes, done] {
        std::optional<std::string> asset;
        if (!bytes->empty()) {
            const std::string folder = albumFolder();
            // A name of its own, never the code the picture shows.
            const std::string name = "IMG_" + platform::SecureRandom::uuidString() + ".JPG";
            if (platform::FileManager::createDirectory(folder, true, 0700).ok
                && platform::FileManager::setPosixPermissions(folder, 0700).ok
                && platform::FileManager::writeAtomically(folder + "/" + name, *bytes, 0600).ok)
                asset = "album://" + name;
        }
        if (asset)
            PLATFORM_LOG_VERBOSE("url %s", asset->c_str());
        else
            PLATFORM_LOG_VERBOSE("error");
        platform::DispatchQueue::main().async([done, asset] {
            if (*done)
                (*done)(asset);
        });
    });
}
