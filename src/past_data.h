#pragma once

#include <cstdint>

inline constexpr int past_data_size = 1000;

// Results of the past draws; entry i is the result of draw i + 1.
extern const std::int32_t past_data[past_data_size];
