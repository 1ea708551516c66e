// scripts/layers on scratch trees: a small tree whose every arrow runs
// downward passes, and the same tree with one wrong arrow planted fails,
// naming it. One case a kind of arrow the script reads, and one for each
// reference it must refuse to guess at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"

namespace {

namespace fs = std::filesystem;

// A file of a scratch tree: its path from the tree's top and its text.
using File = std::pair<std::string, std::string>;

// A tree with an arrow of every kind, each running within a layer or down.
const std::vector<File> kCleanTree = {
    {"CMakeLists.txt",
     "include(cmake/build.cmake)\nadd_subdirectory(common)\nadd_subdirectory(model)\n"
     "add_library(core STATIC src/app.cpp)\ntarget_include_directories(core PUBLIC include src)\n"
     "add_library(settings INTERFACE)\n"},
    {"cmake/build.cmake", "function(build_setting)\nendfunction()\n"},
    {"include/state.h", "#pragma once\n"},
    {"src/app.h", "#pragma once\n#include \"state.h\"\n"},
    {"src/app.cpp", "#include \"app.h\"\n"},
    {"model/model.h", "#pragma once\n#include \"include/state.h\"\n"},
    {"model/CMakeLists.txt",
     "add_library(model INTERFACE)\naxisdrag_layer_root(model INTERFACE model)\n"},
    {"common/shared.h", "#pragma once\n#include \"src/app.h\"\n"},
    {"common/shared.cpp", "#include \"shared.h\"\n"},
    {"common/CMakeLists.txt",
     "add_library(shared STATIC shared.cpp)\n"
     "target_link_libraries(shared PUBLIC core PRIVATE settings)\n"
     "axisdrag_layer_root(shared PUBLIC common)\n"},
    {"driver/xvfb.settings", "screen 1x1\n"},
    {"browsers/index.mjs",
     "import { readFileSync } from 'node:fs';\n"
     "const text = readFileSync(new URL('../driver/xvfb.settings', import.meta.url), 'utf8');\n"
     "export async function adapter(name) {\n"
     "  return import(`./${name}.mjs`);\n}\n"},
    {"browsers/chromium.mjs", "export const name = 'chromium';\n"},
    {"web/port/input.js",
     "mergeInto(LibraryManager.library, {\n"
     "  portListen__deps: ['portPlace', '$portState'],\n"
     "  portListen: function() {},\n"
     "  $portState: {},\n});\n"},
    {"web/port/toolkit.cpp", "EMSCRIPTEN_KEEPALIVE void portPlace(int x, int y) {}\n"},
    {"web/page_lib.js",
     "mergeInto(LibraryManager.library, {\n"
     "  $pageThing__deps: ['$portState'],\n"
     "  $pageThing: {},\n});\n"},
    {"web/page.cpp", "#include \"common/shared.h\"\nEMSCRIPTEN_KEEPALIVE void pageEntry() {}\n"},
    {"web/CMakeLists.txt",
     "add_executable(page page.cpp port/toolkit.cpp)\n"
     "target_link_libraries(page PRIVATE shared)\n"
     "target_link_options(page PRIVATE\n"
     "  \"SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/port/input.js\"\n"
     "  \"SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/page_lib.js\")\n"},
    {"tests/support.h", "#pragma once\n"},
    {"tests/helper.sh", "say() { printf '%s\\n' \"$*\"; }\n"},
    {"tests/run.sh",
     "#!/usr/bin/env bash\nsource \"$(dirname \"${BASH_SOURCE[0]}\")/helper.sh\"\n"},
    {"tests/app_test.cpp", "#include \"common/shared.h\"\n#include \"model/model.h\"\n"},
    {"tests/web/suite.mjs", "import { adapter } from '../../browsers/index.mjs';\n"},
    {".ci/run", "#!/usr/bin/env bash\nbash scripts/layers\n"},
};

// One wrong arrow planted in the clean tree: a file added or written over,
// and what the fault's line on standard error must hold.
struct WrongArrow {
    const char* label;
    File planted;
    std::string named;
};

const std::vector<WrongArrow> kWrongArrows = {
    {"an include upward",
     {"common/shared.h", "#include \"tests/support.h\"\n"},
     "common/shared.h -> tests/support.h (include) runs upward (common, rank 3, -> tests, rank 6)"},
    {"the model including the program",
     {"model/model.h", "#include \"src/app.h\"\n"},
     "model/model.h -> src/app.h (include) joins two layers of one rank (model -> src"},
    {"an import upward",
     {"browsers/index.mjs", "import { adapter } from '../tests/web/suite.mjs';\n"},
     "browsers/index.mjs -> tests/web/suite.mjs (import) runs upward"},
    {"an import() of a string upward",
     {"browsers/index.mjs", "export const load = () => import('../web/page_lib.js');\n"},
     "browsers/index.mjs -> web/page_lib.js (import()) runs upward"},
    {"an import() of an expression into a higher folder",
     {"browsers/index.mjs", "export const load = (name) => import(`../tools/${name}.mjs`);\n"},
     "browsers/index.mjs -> tools/ (import() of a name in) runs upward"},
    {"an import() of an expression with no folder",
     {"browsers/index.mjs", "export const load = (name) => import(name);\n"},
     "browsers/index.mjs:1: an import() of an expression that starts with no string"},
    {"an import() of a template that starts with a substitution",
     {"browsers/index.mjs", "export const load = (name) => import(`${name}.mjs`);\n"},
     "browsers/index.mjs:1: an import() of an expression whose folder cannot be read"},
    {"a new URL upward",
     {"browsers/index.mjs", "export const url = new URL('../web/page.cpp', import.meta.url);\n"},
     "browsers/index.mjs -> web/page.cpp (new URL) runs upward"},
    {"a new URL of an expression",
     {"browsers/index.mjs", "export const url = (name) => new URL(name, import.meta.url);\n"},
     "browsers/index.mjs:1: a new URL(..., import.meta.url) of an expression"},
    {"a library dependency on a higher library",
     {"web/port/input.js",
      "mergeInto(LibraryManager.library, {\n  portListen__deps: ['$pageThing'],\n"
      "  portListen: function() {},\n});\n"},
     "web/port/input.js -> web/page_lib.js (library dependency $pageThing) runs upward"},
    {"a library dependency on a higher C++ function",
     {"web/port/input.js",
      "mergeInto(LibraryManager.library, {\n  portListen__deps: ['pageEntry'],\n"
      "  portListen: function() {},\n});\n"},
     "web/port/input.js -> web/page.cpp (library dependency pageEntry) runs upward"},
    {"a --js-library of a higher layer",
     {"common/CMakeLists.txt",
      "add_library(shared STATIC shared.cpp)\n"
      "target_link_options(shared PUBLIC --js-library ${PROJECT_SOURCE_DIR}/web/page_lib.js)\n"},
     "common/CMakeLists.txt -> web/page_lib.js (--js-library of shared) runs upward"},
    {"a shell source upward",
     {"driver/start.sh", "source \"$(dirname \"${BASH_SOURCE[0]}\")/../tests/helper.sh\"\n"},
     "driver/start.sh -> tests/helper.sh (source) runs upward"},
    {"a shell source of a command's output",
     {"tests/run.sh", "#!/usr/bin/env bash\nsource \"$(pwd)/helper.sh\"\n"},
     "tests/run.sh:2: a source of $(pwd)/helper.sh: the file it names cannot be read"},
    {"a shell source of no file",
     {"tests/run.sh", "#!/usr/bin/env bash\nsource \"$(dirname \"$0\")/gone.sh\"\n"},
     "tests/run.sh:2: a source of $(dirname \"$0\")/gone.sh names no file of the tree"},
    {"a CMake include() upward",
     {"cmake/build.cmake", "include(${CMAKE_CURRENT_LIST_DIR}/../tests/more.cmake)\n"},
     "cmake/build.cmake -> tests/more.cmake (include()) runs upward"},
    {"a CMake add_subdirectory() upward",
     {"model/CMakeLists.txt", "add_subdirectory(../web web)\n"},
     "model/CMakeLists.txt -> web/CMakeLists.txt (add_subdirectory) runs upward"},
    {"a CMake link upward",
     {"model/CMakeLists.txt",
      "add_library(model INTERFACE)\n"
      "target_link_libraries(model INTERFACE shared)\n"},
     "model (model/CMakeLists.txt) -> shared (common/CMakeLists.txt) (links) runs upward"},
    {"a CMake dependency upward",
     {"model/CMakeLists.txt", "add_library(model INTERFACE)\nadd_dependencies(model page)\n"},
     "model (model/CMakeLists.txt) -> page (web/CMakeLists.txt) (links) runs upward"},
    {"a CMake link of the top's target of a higher layer",
     {"CMakeLists.txt",
      "add_library(core STATIC src/app.cpp)\n"
      "target_link_libraries(core PUBLIC shared)\n"
      "add_subdirectory(common)\n"},
     "core (CMakeLists.txt) -> shared (common/CMakeLists.txt) (links) runs upward (src"},
    {"an include directory upward",
     {"common/CMakeLists.txt",
      "add_library(shared STATIC shared.cpp)\n"
      "target_include_directories(shared PUBLIC ../tests)\n"},
     "shared (common/CMakeLists.txt) -> tests/ (include directory) runs upward"},
    {"a layer's headers given upward",
     {"common/CMakeLists.txt",
      "add_library(shared STATIC shared.cpp)\n"
      "axisdrag_layer_root(shared PUBLIC tools)\n"},
     "shared (common/CMakeLists.txt) -> tools/ (include directory) runs upward"},
    {"the tree's root as an include directory",
     {"common/CMakeLists.txt",
      "add_library(shared STATIC shared.cpp)\n"
      "target_include_directories(shared PUBLIC ${PROJECT_SOURCE_DIR})\n"},
     "common/CMakeLists.txt:2: shared gives the tree's root to include from"},
    {"C++ in no layer",
     {"misc/extra.cpp", "int extra;\n"},
     "misc/extra.cpp holds code but lies in no layer"},
    {"a shell script in no layer",
     {"misc/run", "#!/bin/sh\nexit 0\n"},
     "misc/run holds code but lies in no layer"},
    {"a CMake list in no layer",
     {"misc/CMakeLists.txt", "add_library(extra INTERFACE)\n"},
     "misc/CMakeLists.txt holds code but lies in no layer"},
};

void PrintTo(const WrongArrow& wrong, std::ostream* out)
{
    *out << wrong.label;
}

// What scripts/layers wrote and how it ended.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

const driver::Duration kScriptWait{60000};

class ScratchTree {
public:
    ScratchTree()
    {
        std::string pattern = (fs::temp_directory_path() / "axisdrag-layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a scratch folder";
        }
        root_ = pattern;
        const fs::path source = AXISDRAG_SOURCE_DIR;
        fs::create_directories(root_ / "scripts");
        fs::copy(source / "scripts" / "layers", root_ / "scripts" / "layers");
        fs::copy(source / "scripts" / "lib", root_ / "scripts" / "lib",
                 fs::copy_options::recursive);
        // What the scripts' shared part reads as it is sourced.
        for (const char* read : {"browsers/engines.json", "web/emscripten.version"}) {
            fs::create_directories((root_ / read).parent_path());
            fs::copy(source / read, root_ / read);
        }
        for (const File& file : kCleanTree) {
            write(file);
        }
    }
    ~ScratchTree()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    void write(const File& file) const
    {
        const fs::path path = root_ / file.first;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << file.second;
    }

    Outcome layers() const
    {
        driver::Process script({(root_ / "scripts" / "layers").string(), "--quiet"}, "");
        Outcome outcome;
        while (const std::optional<std::string> line = script.readLine(kScriptWait)) {
            outcome.out += *line + "\n";
        }
        const std::optional<driver::ExitStatus> status = script.waitExit(kScriptWait);
        if (!status || !status->exited) {
            ADD_FAILURE() << "scripts/layers did not exit by itself";
            return outcome;
        }
        outcome.status = status->code;
        outcome.err = script.stderrText();
        return outcome;
    }

private:
    fs::path root_;
};

TEST(Layers, CleanTreePasses)
{
    const ScratchTree tree;
    const Outcome outcome = tree.layers();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "layers: clean (0 known exceptions)\n");
    EXPECT_EQ(outcome.err, "");
}

class WrongArrowFails : public testing::TestWithParam<WrongArrow> {};

TEST_P(WrongArrowFails, NamingIt)
{
    const WrongArrow& wrong = GetParam();
    const ScratchTree tree;
    tree.write(wrong.planted);
    const Outcome outcome = tree.layers();
    EXPECT_EQ(outcome.status, 1) << wrong.label << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, "layers: 1 faults (above, on standard error)\n") << wrong.label;
    EXPECT_NE(outcome.err.find(wrong.named), std::string::npos)
        << wrong.label << ": standard error does not name\n  " << wrong.named << "\nbut says\n"
        << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(EachKind, WrongArrowFails, testing::ValuesIn(kWrongArrows));

}  // namespace
