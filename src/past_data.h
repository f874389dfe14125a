#pragma once

#include <cstdint>

inline constexpr int past_data_size = 1000;

// Results of the past draws; entry i is the result of draw i + 1.
extern const std::int32_t past_data[past_data_size];

// The result of a draw from 1 to past_data_size.
inline std::int32_t resultOfDraw(int draw)
{
    return past_data[draw - 1];
}

// The draws whose result is a given number: how many, and the first three in draw order.
struct DrawMatches
{
    int count = 0;
    int first[3] = {};
};

DrawMatches drawsWithResult(int number);
