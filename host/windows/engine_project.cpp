/*
 * Derives the engine's file paths from one data folder and packs them with the entry point and
 * arguments into the C description that creates a view controller.
 */
#include "engine_project.h"

EngineProject::EngineProject(const std::wstring &dataFolder)
    : assetsPath_(dataFolder + L"\\assets"), icuDataPath_(dataFolder + L"\\icudtl.dat"),
      appLibraryPath_(dataFolder + L"\\app.so")
{
}

OrdovaViewControllerRef EngineProject::CreateViewController(int width, int height) const
{
    std::vector<const char *> argv;
    argv.reserve(arguments_.size());
    for (const std::string &argument : arguments_)
        argv.push_back(argument.c_str());

    // The description only borrows: its pointers lead into this object's strings and the local
    // argv, which must outlive the create call.
    OrdovaEngineProjectDesc project{};
    project.struct_size = sizeof(project);
    project.assets_path = assetsPath_.c_str();
    project.icu_data_path = icuDataPath_.c_str();
    project.app_library_path = appLibraryPath_.c_str();
    project.entry_point = entryPoint_.c_str();
    project.entry_point_argc = static_cast<int>(argv.size());
    project.entry_point_argv = argv.data();
    return OrdovaViewControllerCreate(width, height, &project);
}
