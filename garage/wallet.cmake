# Sources of the wallet and the rewards: the reward table, the store's video offers.
target_sources(gw_garage PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wallet.cpp
)
