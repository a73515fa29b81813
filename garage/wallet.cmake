# Sources of the wallet and the rewards: the cash change, the reward table, the store's video
# offers.
target_sources(gw_garage PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reward_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet.cpp
)
