/*
 * Turns browser touch, mouse and keyboard events into GameInput calls. attach registers the plain
 * callbacks below with the WebInput as their user pointer; each one unpacks its event and hands it
 * to touch, mouse, key or releaseAll. Positions are multiplied by the scale that setSizes worked
 * out last, so setSizes has to run again whenever the canvas changes size. The destructor takes
 * the callbacks off again.
 */
#include "app/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace gw {
namespace {

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* in = static_cast<WebInput*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change. Without this test, lifting one finger would
    // send a touch end for another that is still held down.
    if (t.isChanged) in->touch(type, int(t.identifier), double(t.targetX), double(t.targetY));
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events on top
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  // The button field means nothing on a move, so moves pass whatever it holds. Presses and
  // releases count for the left button (0) alone; the rest stay with the browser.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  static_cast<WebInput*>(user)->mouse(type, double(e->targetX), double(e->targetY));
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  // The result tells the browser whether the key was taken: bound keys lose their default action,
  // others keep it.
  return static_cast<WebInput*>(user)->key(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
}

// Once the window loses focus, the key-up goes elsewhere, and a held key would stay down in the
// game.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebInput*>(user)->releaseAll();
  return EM_FALSE;
}

}  // namespace

WebInput::~WebInput() {
  // canvas_ is null until attach has run, and then there is nothing to remove. The registered
  // callbacks carry this object's address, so they must not outlive it.
  if (!canvas_) return;
  emscripten_set_touchstart_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::attach(const char* canvas) {
  // Keeps the pointer, not a copy: the string must stay valid until the destructor has used it.
  canvas_ = canvas;
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

void WebInput::setSizes(double cssW, double cssH, int drawableW, int drawableH) {
  input_.setDrawableSize(drawableW, drawableH);
  // Uses the size input_ reports after the call above. With 1170 drawable pixels over 390 CSS
  // pixels the scale is 3, and a touch at x = 100 lands at 300. The floor of 1 avoids dividing by
  // zero while the canvas has no size.
  scaleX_ = float(input_.drawableWidth() / std::max(cssW, 1.0));
  scaleY_ = float(input_.drawableHeight() / std::max(cssH, 1.0));
}

void WebInput::touch(int eventType, int id, double x, double y) {
  // Shifted by one to keep 0 free for the mouse. Going through 32 unsigned bits and adding in 64
  // means even id -1 becomes 4294967296 and cannot wrap round to 0.
  uint64_t pointer = uint64_t(uint32_t(id)) + 1;
  float px = float(x) * scaleX_, py = float(y) * scaleY_;
  switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      return input_.pointerDown(pointer, px, py);
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
      return input_.pointerMove(pointer, px, py);
    case EMSCRIPTEN_EVENT_TOUCHEND:
      return input_.pointerUp(pointer, px, py);
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
      return input_.pointerCancel(pointer);
    default:
      return;
  }
}

void WebInput::mouse(int eventType, double x, double y) {
  float px = float(x) * scaleX_, py = float(y) * scaleY_;
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      return input_.pointerDown(kWebMousePointer, px, py);
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      return input_.pointerMove(kWebMousePointer, px, py);
    case EMSCRIPTEN_EVENT_MOUSEUP:
      return input_.pointerUp(kWebMousePointer, px, py);
    default:
      return;
  }
}

bool WebInput::key(const char* name, bool down, bool repeat) {
  struct Binding {
    const char* key;
    GameKey game;
  };
  // Letters are listed in both cases because the browser reports the typed character: a key
  // pressed as "w" and let go with Shift held arrives as "W", and must still release Up.
  static const Binding kKeys[] = {
      {"ArrowUp", GameKey::Up},       {"w", GameKey::Up},      {"W", GameKey::Up},
      {"ArrowDown", GameKey::Down},   {"s", GameKey::Down},    {"S", GameKey::Down},
      {"ArrowLeft", GameKey::Left},   {"a", GameKey::Left},    {"A", GameKey::Left},
      {"ArrowRight", GameKey::Right}, {"d", GameKey::Right},   {"D", GameKey::Right},
      {"Escape", GameKey::Pause},     {"n", GameKey::Network}, {"N", GameKey::Network}};
  std::string_view k = name;
  for (const Binding& b : kKeys) {
    if (k != b.key) continue;
    // Auto-repeat of a held key is not passed on, but still counts as handled below.
    if (!(down && repeat)) input_.key(b.game, down);
    return true;  // the page does not scroll on the driving keys
  }
  return false;
}

}  // namespace gw
