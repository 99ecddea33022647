// glacimo-render: hands the work to the renderer of the build that --build names, which lies
// beside this program. Each build's renderer links only that build's art and motion.
#include "RenderUsage.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::string build;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(RenderUsage::Text, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--build") == 0 && i + 1 < argc) {
            build = argv[i + 1];
        }
    }
    if (build != "1" && build != "2") {
        std::fprintf(stderr, "glacimo-render: --build 1 or --build 2 is required (see --help)\n");
        return 2;
    }
    // The renderers lie beside this program, which only /proc knows for sure.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "glacimo-render: cannot find its own folder (/proc/self/exe: %s)\n",
                     error.message().c_str());
        return 1;
    }
    const std::string target = (self.parent_path() / ("glacimo-render" + build)).string();
    std::vector<char*> args(argv, argv + argc);
    args[0] = const_cast<char*>(target.c_str());
    args.push_back(nullptr);
    execv(target.c_str(), args.data());
    std::perror(target.c_str());
    return 1;
}
