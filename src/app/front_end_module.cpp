/*
 * Puts off loading the window front end's shared library until a hook is first called. Both hooks
 * hold the same Module through a shared pointer, so they share one load attempt and its result.
 */
#include "app/front_end_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "app/window_front_end.h"

namespace gw {
namespace {

class Module {
 public:
  // The module's hooks, loaded on the first call; null when it cannot be loaded (said once).
  const FrontEnd* hooks() {
    if (!tried_) {
      // Set before loading, so a failure is reported once and later calls just get null.
      tried_ = true;
      load();
    }
    return loaded_ ? &hooks_ : nullptr;
  }

 private:
  void load() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return fail("cannot find the executable's folder: " + ec.message());
    // Built from the executable's own path, so the working directory does not matter.
    const std::filesystem::path file = exe.parent_path() / kWindowFrontEndModule;
    // Never closed: SDL and the GL driver leave threads and exit handlers behind.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves undefined functions at load time, so a missing one fails here rather than
    // in the middle of a run.
    if (!handle) return fail(dlerror());
    auto entry = reinterpret_cast<WindowFrontEndEntry>(dlsym(handle, kWindowFrontEndEntry));
    if (!entry) return fail(file.string() + " has no " + kWindowFrontEndEntry);
    entry(&hooks_);
    loaded_ = true;
  }
  static void fail(const std::string& why) {
    std::cerr << "groundworks: the window front end cannot be loaded: " << why << "\n";
  }

  bool tried_ = false, loaded_ = false;
  FrontEnd hooks_;
};

}  // namespace

FrontEnd frontEndModule() {
  auto module = std::make_shared<Module>();
  FrontEnd fe;
  fe.runWindow = [module](Engine& engine, const Options& o) {
    const FrontEnd* m = module->hooks();
    // A module that leaves runWindow empty also gives -1, the same answer as a failed load.
    return m && m->runWindow ? m->runWindow(engine, o) : -1;
  };
  fe.capture = [module](Engine& engine, const std::filesystem::path& png) {
    const FrontEnd* m = module->hooks();
    return m && m->capture && m->capture(engine, png);
  };
  return fe;
}

}  // namespace gw
