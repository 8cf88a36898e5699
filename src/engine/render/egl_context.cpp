/*
 * Makes an OpenGL context that needs no window: it opens an EGL display, then tries desktop GL 3.3
 * core and OpenGL ES 3.0 in turn until one context becomes current and its functions load. A
 * failed attempt leaves its reason in error and the loop goes on, so after a total failure the
 * caller reads the last reason. A returned object is already current and owns its EGL context,
 * which the destructor releases.
 */
#include "engine/render/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace gw {
namespace {

// eglGetError tells of this thread's latest EGL call and then resets, so call this straight after
// the failing step, before any other EGL call.
std::string eglFailure(const char* step) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", step,
                static_cast<unsigned>(eglGetError()));
  return buf;
}

void* eglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

EGLDisplay surfacelessDisplay(std::string& error) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay d = EGL_NO_DISPLAY;
  if (getPlatformDisplay)
    d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // Reached without a display when the extension's entry point is missing or its platform gives
  // none; the default display then stands in.
  if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d == EGL_NO_DISPLAY) {
    error = eglFailure("eglGetDisplay");
    return EGL_NO_DISPLAY;
  }
  if (!eglInitialize(d, nullptr, nullptr)) {
    error = eglFailure("eglInitialize");
    return EGL_NO_DISPLAY;
  }
  return d;
}

struct Attempt {
  EGLenum api;
  EGLint renderableBit;
  gl::Flavor flavor;
  // Read up to EGL_NONE, so the unused slots after it do not matter; the desktop list fills seven
  // of the eight.
  EGLint contextAttribs[8];
};

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error, std::optional<gl::Flavor> only) {
  EGLDisplay display = surfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;

  const Attempt attempts[] = {
      {EGL_OPENGL_API,
       EGL_OPENGL_BIT,
       gl::Flavor::Desktop33,
       {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE}},
      {EGL_OPENGL_ES_API,
       EGL_OPENGL_ES3_BIT,
       gl::Flavor::Es30,
       {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE}},
  };
  for (const Attempt& a : attempts) {
    if (only && a.flavor != *only) continue;
    if (!eglBindAPI(a.api)) {
      error = eglFailure("eglBindAPI");
      continue;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    a.renderableBit, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Surfaceless contexts may also be made without any config.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0)
      config = EGL_NO_CONFIG_KHR;
    EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, a.contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
      error = eglFailure("eglCreateContext");
      continue;
    }
    std::unique_ptr<EglContext> c(new EglContext);
    c->display_ = display;
    c->context_ = ctx;
    if (!c->makeCurrent()) {
      error = eglFailure("eglMakeCurrent");
      continue;  // the destructor releases this context
    }
    if (!c->api_.load(&eglProc, a.flavor, error)) continue;
    // The desktop attempt may have failed and left its message, which must not accompany a
    // success.
    error.clear();
    return c;
  }
  if (error.empty()) error = "no OpenGL 3.3 or OpenGL ES 3.0 context could be made";
  eglTerminate(display);
  return nullptr;
}

EglContext::~EglContext() {
  if (context_) {
    // EGL puts off destroying a context while it is current, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
}

bool EglContext::makeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace gw
