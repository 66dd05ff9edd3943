#pragma once

// The decoder's own types for a frame: only the decoding code and its benchmark include this.
#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>

#include "scanner/camera_frame.h"

namespace scanner {

// The options every frame is decoded with: every format, looking hard, rotated and downscaled.
inline ZXing::DecodeHints codeDecodeHints()
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true).setTryDownscale(true);
    return hints;
}

// The decoder's view over the same bytes (no copy).
inline ZXing::ImageView zxingViewOf(const LuminanceView &view)
{
    ZXing::ImageFormat format = ZXing::ImageFormat::Lum;
    switch (view.layout) {
    case PixelLayout::gray: format = ZXing::ImageFormat::Lum; break;
    case PixelLayout::rgb: format = ZXing::ImageFormat::RGB; break;
    case PixelLayout::bgr: format = ZXing::ImageFormat::BGR; break;
    case PixelLayout::rgbx: format = ZXing::ImageFormat::RGBX; break;
    case PixelLayout::bgrx: format = ZXing::ImageFormat::BGRX; break;
    case PixelLayout::xrgb: format = ZXing::ImageFormat::XRGB; break;
    case PixelLayout::xbgr: format = ZXing::ImageFormat::XBGR; break;
    }
    return {view.data, view.width, view.height, format, view.rowStride, view.pixStride};
}

} // namespace scanner
