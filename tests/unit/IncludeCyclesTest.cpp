// The program's units (a header and its source, by their common path) include one another without
// a cycle: each can be read, built and tested with only the units below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The folders of the product; tests, benchmarks and fuzz targets below them are not part of it.
const char* const kProductFolders[] = {"app",     "assets",   "builds", "host",
                                       "options", "platform", "saver",  "settings"};

bool InProduct(const fs::path& relative) {
    for (const auto& part : relative) {
        if (part == "tests" || part == "fuzz") {
            return false;
        }
    }
    return true;
}

std::string UnitOf(fs::path path) {
    return path.replace_extension().generic_string();
}

// Each unit of the product and the other units whose headers it includes, by their paths from
// the tree's root, as the includes name them.
Graph IncludeGraph(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    Graph graph;
    for (const char* folder : kProductFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path relative = fs::relative(entry.path(), root);
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") ||
                !InProduct(relative)) {
                continue;
            }
            const std::string unit = UnitOf(relative);
            std::set<std::string>& includes = graph[unit];
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (std::regex_search(line, m, include) && UnitOf(m[1].str()) != unit) {
                    includes.insert(UnitOf(m[1].str()));
                }
            }
        }
    }
    return graph;
}

// A cycle through unit, as the path that closes it; empty when there is none below it.
std::vector<std::string> FindCycle(const Graph& graph, const std::string& unit,
                                   std::map<std::string, int>& state,
                                   std::vector<std::string>& path) {
    state[unit] = 1; // on the path
    path.push_back(unit);
    if (const auto it = graph.find(unit); it != graph.end()) {
        for (const std::string& next : it->second) {
            if (state[next] == 1) {
                std::vector<std::string> cycle(std::find(path.begin(), path.end(), next),
                                               path.end());
                cycle.push_back(next);
                return cycle;
            }
            if (state[next] == 0) {
                std::vector<std::string> cycle = FindCycle(graph, next, state, path);
                if (!cycle.empty()) {
                    return cycle;
                }
            }
        }
    }
    path.pop_back();
    state[unit] = 2; // done, no cycle below it
    return {};
}

TEST(IncludeCycles, NoUnitOfTheProductIncludesItselfThroughOthers) {
    const Graph graph = IncludeGraph(GLACIMO_SOURCE_DIR);
    ASSERT_GT(graph.size(), 50u) << "the product's sources were not found";
    std::map<std::string, int> state;
    for (const auto& [unit, includes] : graph) {
        std::vector<std::string> path;
        const std::vector<std::string> cycle =
            state[unit] == 0 ? FindCycle(graph, unit, state, path) : std::vector<std::string>{};
        std::string text;
        for (const std::string& u : cycle) {
            text += (text.empty() ? "" : " -> ") + u;
        }
        EXPECT_TRUE(cycle.empty()) << text;
    }
}

} // namespace
