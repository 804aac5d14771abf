#include "Src/Application/ApplicationMain.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Src/Application/AppDelegate.h"

int ApplicationMain(int argc, char** argv)
{
    (void)argc, (void)argv;
    auto& application = platform::ui::Application::shared();
    application.setDelegate(AppDelegate::create());
    application.launch();
    platform::RunLoop::main().run();
    application.terminate();
    return 0;
}
