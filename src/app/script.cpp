/*
 * Works in two passes: loadText() splits the text into lines and checks each against the
 * registered words, then run() calls their handlers in order and turns script exceptions into exit
 * codes. Words and expectation kinds live in two process-wide tables, which must be filled before
 * a script that uses them is loaded. Handlers get the runner itself, through which they step
 * frames, find objects and share the log cursor.
 */
#include "app/script.h"

#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

#include "app/run_timings.h"
#include "app/script_args.h"
#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/excerpt.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {

struct WordRule {
  int minWords, maxWords;
  ScriptRunner::Handler handler;
  ScriptRunner::Checker check;
};
// Both tables live as long as the process (never taken apart at exit).
std::map<std::string, WordRule>& words() {
  // Built on first use, so static initialisers in other files can register words in whatever order
  // they run.
  static auto* w = new std::map<std::string, WordRule>;
  return *w;
}
std::map<std::string, WordRule>& expects() {
  static auto* e = new std::map<std::string, WordRule>;
  return *e;
}

// The blanks that split words: every character isspace() takes, as the word splitter does.
constexpr const char* kBlanks = " \t\n\v\f\r";

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(kBlanks);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(kBlanks);
  return s.substr(a, b - a + 1);
}

// The words of a trimmed line: what reading it word by word with >> gives, without a stream.
std::vector<std::string> splitWords(const std::string& t) {
  std::vector<std::string> words;
  // For "frames  10" the first word spans 0 to 6 and the next starts at 8; its end is npos, which
  // also ends the loop.
  for (size_t a = t.find_first_not_of(kBlanks); a != std::string::npos;) {
    const size_t b = t.find_first_of(kBlanks, a);
    words.emplace_back(t, a, b == std::string::npos ? std::string::npos : b - a);
    a = b == std::string::npos ? b : t.find_first_not_of(kBlanks, b);
  }
  return words;
}

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // When nothing converts, `end` stays at the start, so the test below refuses plain text as well
  // as a tail as in "5m". An empty string would pass that test, hence the check above.
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// "expect not KIND ..." read as the plain "expect KIND ...", for its checks and its handler.
ScriptLine withoutNot(const ScriptLine& l) {
  ScriptLine plain = l;
  plain.words.erase(plain.words.begin() + 1);
  return plain;
}

// `skip` is the number of leading words that are not arguments: 1 for a word, 2 for "expect KIND".
// So "expect text PATH VALUE" has n = 2. A negated line arrives without its "not" and counts the
// same.
void checkLine(const ScriptRunner& r, const ScriptLine& l, const WordRule& rule, size_t skip) {
  int n = static_cast<int>(l.words.size() - skip);
  if (n < rule.minWords || (rule.maxWords >= 0 && n > rule.maxWords))
    throw ScriptError(l.where() + ": wrong number of arguments: " + l.excerpt());
  if (!rule.check) return;
  try {
    rule.check(r, l);
  } catch (const ScriptError& e) {
    // Checkers throw the bare reason; the place and the line are added here.
    throw ScriptError(l.where() + ": " + e.what() + "\n  in: " + l.excerpt());
  }
}

}  // namespace

std::string ScriptLine::rest(size_t n) const {
  // Walk past n words of the original text so inner spacing is kept.
  size_t pos = 0;
  // Each round passes the blanks and then one word, so rest(1) of "echo a  b" is "a  b" with both
  // spaces.
  for (size_t i = 0; i < n; ++i) {
    pos = text.find_first_not_of(kBlanks, pos);
    if (pos == std::string::npos) return "";
    pos = text.find_first_of(kBlanks, pos);
    if (pos == std::string::npos) return "";
  }
  std::string r = trim(text.substr(pos));
  return r == "\"\"" ? std::string() : r;
}

std::string ScriptLine::excerpt() const { return gw::excerpt(text, 120); }

// The tolerance is 0.001 for expected values up to 1 in size and grows in proportion above that:
// against 200 a difference of about 0.2 still matches.
bool valuesMatch(const std::string& actual, const std::string& expected) {
  if (actual == expected) return true;
  auto boolOf = [](const std::string& s, bool& b) {
    if (s == "true" || s == "1") return b = true, true;
    if (s == "false" || s == "0") return b = false, true;
    return false;
  };
  double a, e;
  if (toNumber(actual, a) && toNumber(expected, e))
    return std::fabs(a - e) <= 1e-3 * std::max(1.0, std::fabs(e));
  // Reached when at least one side is not a number, as with "true" against "1".
  bool ba, be;
  if (boolOf(actual, ba) && boolOf(expected, be)) return ba == be;
  return false;
}

void ScriptRunner::addWord(const std::string& word, int minWords, int maxWords, Handler h,
                           Checker check) {
  // Registering a word again replaces its earlier rule.
  words()[word] = {minWords, maxWords, std::move(h), std::move(check)};
}
void ScriptRunner::addExpect(const std::string& kind, int minWords, int maxWords, Handler h,
                             Checker check) {
  expects()[kind] = {minWords, maxWords, std::move(h), std::move(check)};
}

ScriptRunner::ScriptRunner(Engine& engine, double frameTime)
    : engine_(engine), frameTime_(frameTime), logCursor_(log::lineCount()) {}

void ScriptRunner::load(const std::filesystem::path& file) {
  std::string text, error;
  if (!readFileBounded(file, kMaxScriptBytes, text, error))
    throw ScriptError(file.string() + ": cannot read script (" + error + ")");
  loadText(text, file.string());
}

void ScriptRunner::loadText(const std::string& text, const std::string& name) {
  // Repeated here because text can also come in directly, without the bounded read in load().
  if (text.size() > kMaxScriptBytes)
    throw ScriptError(name + ": larger than the limit of " + std::to_string(kMaxScriptBytes) +
                      " bytes");
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so messages give the line's place in
    // the file.
    ++number;
    if (raw.size() > kMaxScriptLineChars)
      throw ScriptError(name + ":" + std::to_string(number) + ": line longer than " +
                        std::to_string(kMaxScriptLineChars) + " characters: " +
                        excerpt(raw, 120));
    std::string t = trim(raw);
    if (t.empty() || t[0] == '#') continue;
    ScriptLine l{name, number, t, splitWords(t)};
    // The trimmed line is not empty, so there is at least one word.
    auto it = words().find(l.words[0]);
    if (l.words[0] == "expect") {
      const bool negated = l.words.size() > 1 && l.words[1] == "not";
      const size_t kind = negated ? 2 : 1;
      if (l.words.size() <= kind) throw ScriptError(l.where() + ": expect what? " + l.excerpt());
      auto e = expects().find(l.words[kind]);
      if (e == expects().end())
        throw ScriptError(l.where() + ": unknown expectation '" + excerpt(l.words[kind]) + "'");
      checkLine(*this, negated ? withoutNot(l) : l, e->second, 2);
    } else if (it == words().end()) {
      throw ScriptError(l.where() + ": unknown script word '" + excerpt(l.words[0]) + "'");
    } else {
      checkLine(*this, l, it->second, 1);
    }
    // Lines are appended: a second load adds to the first, and a throw leaves those accepted so
    // far in place.
    lines_.push_back(std::move(l));
  }
}

// The line must have passed the checks in loadText(): words[1] is read without a size test, and
// at() throws an exception that run() does not catch for an unknown word.
void ScriptRunner::runLine(const ScriptLine& l) {
  if (l.words[0] == "expect" && l.words[1] == "not") {
    runNegated(l);
    ++expectsPassed_;
  } else if (l.words[0] == "expect") {
    expects().at(l.words[1]).handler(*this, l);
    ++expectsPassed_;
  } else {
    words().at(l.words[0]).handler(*this, l);
  }
}

void ScriptRunner::runNegated(const ScriptLine& l) {
  // The plain expectation on the line without "not"; it must fail. It reads and moves nothing:
  // an `expect not log` leaves the log lines to the next `expect log`.
  ScriptLine plain = withoutNot(l);
  // Handlers may read their arguments with rest(), so the text must lose its "not" just as the
  // words did.
  plain.text = "expect " + l.rest(2);
  const size_t cursor = logCursor_;
  bool held = true;
  try {
    // A ScriptError is not caught here and goes on to the caller, so a wrong path cannot make a
    // negated line pass.
    expects().at(plain.words[1]).handler(*this, plain);
  } catch (const ScriptFailure&) {
    held = false;
  }
  logCursor_ = cursor;
  // Thrown outside the try block, which would otherwise take it for the failure it hopes for.
  if (held) throw ScriptFailure("it holds: " + plain.text);
}

int ScriptRunner::run() {
  startTime_ = engine_.time().realTime;
  for (auto& l : lines_) {
    try {
      runLine(l);
    } catch (const ScriptFailure& f) {
      std::cerr << l.where() << ": expect failed: " << l.excerpt() << "\n  " << f.what() << "\n";
      return 1;
    } catch (const ScriptError& e) {
      std::cerr << l.where() << ": " << e.what() << "\n  in: " << l.excerpt() << "\n";
      return 2;
    }
    // A failed load is read from the engine after the line has run. This looks at `load` lines
    // alone; a load caused by another word does not stop the script here.
    if (!engine_.lastLoadError().empty() && l.words[0] == "load") {
      std::cerr << l.where() << ": scene failed to load: " << engine_.lastLoadError() << "\n";
      return 2;
    }
  }
  std::cerr << "script done: " << lines_.size() << " lines, " << expectsPassed_
            << " expectations met, " << engine_.time().realTime - startTime_
            << " game seconds played\n";
  return 0;
}

void ScriptRunner::stepFrames(long n) {
  for (long i = 0; i < n; ++i) {
    if (timings_) timings_->frameBegin();
    engine_.step(frameTime_);
    if (timings_) timings_->frameEnd();
    // The hooks run after frameEnd(), so their cost is not counted as frame time.
    for (auto& h : frameHooks_) h();
  }
}

void ScriptRunner::stepSeconds(double s) {
  // Rounds to the nearest whole frame: 1 second at a frame time of 0.3 steps 3 frames, and less
  // than half a frame steps none.
  stepFrames(static_cast<long>(std::llround(s / frameTime_)));
}

Component* ScriptRunner::componentOn(SceneObject& o, const std::string& type) {
  Component* c = o.getComponent(type);
  if (!c) throw ScriptError("'" + o.path() + "' has no component " + type);
  return c;
}

// A plain path is looked up by the engine. An @Type path takes the first active, undestroyed
// object that carries the type, in the order of engine_.objects(), so with several carriers that
// order decides. With no field the carrier itself is the result; otherwise the field's reference
// is followed, `index` choosing the element. It throws instead of returning null.
SceneObject* ScriptRunner::resolve(const std::string& path) {
  script_args::PathTarget wanted = script_args::pathArg(path);
  if (!wanted.type) {
    SceneObject* o = engine_.findPath(path);
    if (!o) throw ScriptError("no object at path '" + excerpt(path) + "'");
    return o;
  }
  const TypeInfo* t = wanted.type;
  const std::string& type = t->name;
  const std::string& field = wanted.field;
  size_t index = wanted.index;
  Component* found = nullptr;
  for (auto& o : engine_.objects())
    if (o->activeInHierarchy() && !o->destroyed())
      if ((found = o->getComponent(type))) break;
  if (!found) throw ScriptError("no live object carries a " + type);
  if (field.empty()) return &found->object();
  const FieldInfo* f = t->field(field);
  if (!f) throw ScriptError(type + " has no field '" + field + "'");
  SceneObject* target = f->objectAt(*found, index);
  if (!target) throw ScriptError("'" + path + "' refers to no object");
  return target;
}

}  // namespace gw
