#include "app/web_audio.h"

#include <emscripten.h>

#include "app/game_audio.h"

namespace gw {
namespace {

// clang-format off
// Queues one block right after the last one; when the queue ran dry it starts a tenth of a
// second ahead, which rides out the frame-time jitter of a busy phone. More than a third of a
// second queued means the frames ran ahead of the clock: the block goes.
EM_JS(void, gw_web_audio_push, (const int16_t* data, int frames), {
  var a = Module.gwAudio;
  if (a === undefined) {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    a = Module.gwAudio = { ctx: null, at: 0, blocks: 0 };
    if (!Ctx) return;
    try {
      a.ctx = new Ctx({ sampleRate: 48000 });
    } catch (e) {
      a.ctx = null;
      return;
    }
    var wake = function() { if (a.ctx && a.ctx.state !== 'running') a.ctx.resume(); };
    ['pointerdown', 'touchstart', 'keydown'].forEach(function(t) {
      window.addEventListener(t, wake, { capture: true, passive: true });
    });
  }
  var ctx = a.ctx;
  if (!ctx || ctx.state !== 'running') return;
  var now = ctx.currentTime;
  if (a.at < now + 0.02) a.at = now + 0.1;
  if (a.at > now + 0.35) return;
  var buf = ctx.createBuffer(2, frames, 48000);
  var left = buf.getChannelData(0), right = buf.getChannelData(1);
  var base = data >> 1;
  for (var i = 0; i < frames; i++) {
    left[i] = HEAP16[base + 2 * i] / 32768;
    right[i] = HEAP16[base + 2 * i + 1] / 32768;
  }
  var src = ctx.createBufferSource();
  src.buffer = buf;
  src.connect(ctx.destination);
  src.start(a.at);
  a.at += frames / 48000;
  a.blocks++;
});
// clang-format on

}  // namespace

void playThroughPage(GameAudio& audio) {
  audio.onBlock([](const int16_t* data, size_t frames) { gw_web_audio_push(data, int(frames)); });
}

}  // namespace gw
