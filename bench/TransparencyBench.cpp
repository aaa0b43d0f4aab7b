// The framed picture's key colour made transparent (Utility::AddTransparencyForColor) on a
// 740 x 960 picture, against a loop copying its pixels one by one. Every shared screenshot
// runs it once on a frame; the aim is at most three times the copy.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Texture.h"
#include "game/core/Utility.h"

namespace {

constexpr int kWidth = 740;
constexpr int kHeight = 960;

// A frame of key colour round a picture of many colours, as the capture gives it.
engine::Texture FramedPicture() {
  engine::Texture picture(kWidth, kHeight, {255, 0, 255, 255});
  for (int y = 40; y < kHeight - 40; ++y)
    for (int x = 40; x < kWidth - 40; ++x)
      picture.SetPixel(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 3), std::uint8_t(x ^ y), 255});
  return picture;
}

void BM_AddTransparencyForColor(benchmark::State& state) {
  const engine::Texture source = FramedPicture();
  engine::Texture picture = source;
  for (auto _ : state) {
    state.PauseTiming();
    picture.MutablePixels() = source.Pixels();  // opaque again, as each capture is
    state.ResumeTiming();
    Utility::AddTransparencyForColor(picture);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_AddTransparencyForColor);

void BM_CopyPixels(benchmark::State& state) {
  const engine::Texture source = FramedPicture();
  std::vector<engine::Color32> copy(source.Pixels().size());
  for (auto _ : state) {
    const std::vector<engine::Color32>& from = source.Pixels();
    for (std::size_t i = 0; i < from.size(); ++i) copy[i] = from[i];
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CopyPixels);

}  // namespace
