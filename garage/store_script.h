// StoreScript: the store panel's video offers — per offer a counter of watched videos that pays
// a set amount of cash when it reaches a set number — and the panel's cash texts.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class StoreScript : public gw::Component {
  GW_COMPONENT(StoreScript)
 public:
  // --- content: one entry per offer in each list ------------------------------------------------
  std::vector<int> numberOfvideo;                  // videos an offer needs
  std::vector<int> reward;                         // cash an offer pays
  std::vector<gw::Ref<gw::Text>> watchvideoCount;  // "2 / 5": videos counted / needed
  std::vector<gw::Ref<gw::Text>> rewardText;       // the offer's cash
  gw::Ref<gw::Text> money, cashtext;               // the wallet, shown twice

  // --- working state ---------------------------------------------------------------------------
  int CurrentVideoNo = 0;  // the offer whose video is pending

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<StoreScript> instance;  // set when the store starts

  // Offers whose counters show when the panel opens.
  static constexpr int kShownOffers = 3;

  // --- operations ------------------------------------------------------------------------------
  // An offer's WATCH button: remembers the offer, records reward type 6, asks for a video.
  void ShowRewardedAd(int no);
  // Reward type 6: counts one video toward the pending offer; at its number the offer pays and
  // its counter starts over.
  void WatchStatus();

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<StoreScript>& m);
  void Awake() override;
  void Start() override;

 private:
  void ShowCounter(int offer);
  void ShowCash();
  bool IsOffer(int offer) const;
};
