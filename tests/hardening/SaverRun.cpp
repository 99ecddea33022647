/*
 * Gives the hardening tests one way to run the saver under test. RunSaver writes the settings into
 * a private config directory, resets the headless machine and program state, queues the caller's
 * work, and runs the program with "/s". EraseInto and SameBitmap then let that work compare the
 * live scene with a model.
 */
#include "SaverRun.h"

#include "builds/Build.h"
#include "host/GlacimoMain.h"
#include "platform/TCanvas.h"
#include "platform/headless/Headless.h"
#include "saver/Scene.h"
#include "tests/support/ProgramStart.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// XDG_CONFIG_HOME of this process for its whole life, removed at its end.
class ConfigHome {
public:
    ConfigHome() {
        std::string pattern = (fs::temp_directory_path() / "glacimo-hardening-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so pattern then holds the new directory's name.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root_ = pattern;
        fs::create_directories(root_ / "glacimo");
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    }
    ~ConfigHome() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void Store(const StoredSettings& stored) const {
        // Truncating means each run's settings replace the previous run's, not add to them.
        std::ofstream(root_ / "glacimo" / Build::SettingsFile, std::ios::binary | std::ios::trunc)
            << "[Glacimo]\nSpeed=" << stored.Speed << "\nPenguins=" << stored.Penguins << "\n";
    }

private:
    fs::path root_;
};

} // namespace

int RunSaver(int32_t width, int32_t height, const StoredSettings& stored,
             const std::function<void()>& inside) {
    // Being static, the directory is made on the first call, shared by every later run, and
    // removed at process exit.
    static const ConfigHome home;
    home.Store(stored);
    headless::Reset(width, height);
    // The reset steps come before PostCall, so that inside is queued on the fresh machine.
    RestoreProgramStart();
    headless::PostCall(inside);
    return headless::RunProgram({GLACIMO_BUILD == 1 ? "Glacimo1.scr" : "Glacimo2.scr", "/s"},
                                &GlacimoMain);
}

void EraseInto(TBitmap& erased) {
    erased.Canvas()->CopyMode = SRCCOPY;
    erased.Canvas()->Draw(0, 0, Scene.BackBuffer.get());
    // Clamping at 0 means a negative count puts nothing back. i-- > 0 visits count-1 down to 0;
    // for a count of 5 that is 4, 3, 2, 1, 0.
    for (int32_t i = std::max(Scene.PenguinCount, 0); i-- > 0;) {
        erased.Canvas()->CopyRect(PenguinRect(Scene.Pos[i]), Scene.SaveBitmaps[i]->Canvas(),
                                  Scene.SpriteRect);
    }
}

bool SameBitmap(const TBitmap& a, const TBitmap& b) {
    // Sizes are compared first, so scanlines are only read when both bitmaps have the same width
    // and height.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int32_t y = 0; y < a.Height(); ++y) {
        if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) {
            return false;
        }
    }
    return true;
}
