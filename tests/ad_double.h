#pragma once
// Base of a test stand-in for an ad manager: it keeps the manager's interface but none of its
// start-up (no network, no Instance taken, no store writes), so the test decides everything.
namespace gw::test {

template <class Manager>
class AdDouble : public Manager {
 public:
  void onCreate() override {}
  void onStart() override {}
  void onFrame() override {}
};

}  // namespace gw::test
