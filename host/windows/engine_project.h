#pragma once

#include "engine/windows/windows_embedding_c.h"

#include <string>
#include <vector>

// What the engine runs, from the folder "data" beside the executable: the engine's assets below
// it, ICU's data file "icudtl.dat" and the compiled application "app.so", the application's
// default entry point and the arguments handed to it.
class EngineProject {
public:
    explicit EngineProject(const std::wstring &dataFolder);

    void SetEntryPointArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

    // A view controller of `width` by `height` pixels running this project.
    OrdovaViewControllerRef CreateViewController(int width, int height) const;

private:
    std::wstring assetsPath_;
    std::wstring icuDataPath_;
    std::wstring appLibraryPath_;
    std::string entryPoint_; // empty: the application's default
    std::vector<std::string> arguments_;
};
