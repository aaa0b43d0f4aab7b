/*
 * Draws an SVG held in memory into a texture, after a text scan for references that lead outside
 * the picture. Render tests the size, then for empty input, then runs the scan, and only then lets
 * librsvg parse. Cairo draws into an image surface whose pixels are converted one by one into a
 * local texture. That texture is moved into the caller's as the last step, so each early return
 * leaves the caller's texture alone and a reason in the error string.
 */
#include "engine/image/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

// Skips any mix of white space and quotes, then wants a '#'. A value of "#a" passes, "a.png" does
// not, and text that ends before anything else appears counts as no fragment.
bool StartsWithFragment(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && (std::isspace(static_cast<unsigned char>(value[i])) || value[i] == '"' || value[i] == '\''))
    ++i;
  return i < value.size() && value[i] == '#';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Frees what librsvg and cairo hand out, whichever way Render leaves.
struct Held {
  RsvgHandle* handle = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  GError* error = nullptr;
  // Every member starts out null, so a return half way through Render frees just what had been
  // created by then.
  ~Held() {
    if (cairo) cairo_destroy(cairo);
    if (surface) cairo_surface_destroy(surface);
    if (handle) g_object_unref(handle);
    if (error) g_error_free(error);
  }
  std::string Message(std::string_view fallback) const { return error && error->message ? error->message : std::string(fallback); }
};

}  // namespace

// Works on raw text without parsing, so a match inside a comment or a text element counts as well.
// The first reason found is returned.
std::string Svg::ExternalReference(std::string_view text) {
  const std::string lower = Lower(text);
  for (std::string_view banned : {"<!doctype", "<!entity", "<?xml-stylesheet", "xi:include", "@import"})
    if (lower.find(banned) != std::string::npos) return "it holds " + std::string(banned);
  // Every link (href, xlink:href) and every url() must point inside the file.
  for (std::size_t at = lower.find("href"); at != std::string::npos; at = lower.find("href", at + 4)) {
    std::size_t i = at + 4;
    while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i]))) ++i;
    // The word href without an equals sign is not a link and is passed over. The search also hits
    // the end of xlink:href, so one loop covers both spellings.
    if (i >= lower.size() || lower[i] != '=') continue;
    if (!StartsWithFragment(std::string_view(lower).substr(i + 1))) return "it links to something outside itself";
  }
  for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4))
    if (!StartsWithFragment(std::string_view(lower).substr(at + 4))) return "it names a url() outside itself";
  return "";
}

bool Svg::Render(std::span<const char> bytes, int width, int height, Texture& texture, std::string& error) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    error = "size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." + std::to_string(kMaxSide);
    return false;
  }
  if (bytes.empty()) {
    error = "the file is empty";
    return false;
  }
  if (std::string why = ExternalReference(std::string_view(bytes.data(), bytes.size())); !why.empty()) {
    error = "refused: " + why;
    return false;
  }

  Held held;
  // No base file: librsvg then resolves no name against the disk.
  held.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), gsize(bytes.size()), &held.error);
  if (!held.handle) {
    error = held.Message("not an SVG picture");
    return false;
  }
  held.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status and does not return null, so a null test
  // would miss it.
  if (cairo_surface_status(held.surface) != CAIRO_STATUS_SUCCESS) {
    error = "no memory for the picture";
    return false;
  }
  held.cairo = cairo_create(held.surface);
  const RsvgRectangle viewport{0.0, 0.0, double(width), double(height)};
  if (!rsvg_handle_render_document(held.handle, held.cairo, &viewport, &held.error)) {
    error = held.Message("the picture could not be drawn");
    return false;
  }
  // Finishes pending drawing before the pixel memory is read directly.
  cairo_surface_flush(held.surface);

  // Cairo keeps premultiplied 0xAARRGGBB words, rows from the top; textures keep straight
  // RGBA, rows from the bottom.
  Texture out(width, height);
  std::vector<Color32>& pixels = out.MutablePixels();
  const unsigned char* data = cairo_image_surface_get_data(held.surface);
  // In bytes, and possibly more than width * 4, so rows are found by stride and not by width.
  const int stride = cairo_image_surface_get_stride(held.surface);
  for (int row = 0; row < height; ++row) {
    const auto* words = reinterpret_cast<const std::uint32_t*>(data + std::size_t(row) * std::size_t(stride));
    Color32* target = pixels.data() + std::size_t(height - 1 - row) * std::size_t(width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t w = words[x];
      const unsigned a = w >> 24;
      // Also keeps the division below from dividing by zero.
      if (a == 0) {
        target[x] = {0, 0, 0, 0};
        continue;
      }
      // Undoes the premultiplication, rounding to nearest: c = 64 with a = 128 gives (16320 + 64)
      // / 128 = 128. The cap covers a colour value above its alpha, which would otherwise exceed
      // 255 and wrap in the byte.
      auto straight = [a](unsigned c) { return std::uint8_t(std::min(255u, (c * 255u + a / 2u) / a)); };
      target[x] = {straight((w >> 16) & 0xFFu), straight((w >> 8) & 0xFFu), straight(w & 0xFFu), std::uint8_t(a)};
    }
  }
  texture = std::move(out);
  return true;
}

}  // namespace engine
