#include "platform/Startup.h"

#include "platform/Backend.h"
#include "platform/TApplication.h"

int StartProgram(int argc, char** argv, int (*entry)()) {
    // First of all, so that a request to end the program from here on ends it as every run ends.
    Backend::CatchEndRequests();
    Backend::TakeArguments(argc, argv);
    int code = 0;
    {
        TApplication app;
        app.Title = TApplication::TitleFromPath(Backend::ProgramPath());
        Application = &app;
        code = entry();
        // The application object goes at the end of the process, destroying its forms.
    }
    Application = nullptr;
    return code;
}
