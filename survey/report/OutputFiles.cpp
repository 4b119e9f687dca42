/*
 * Writes report files and turns each failure into a Status carrying the path and the reason.
 * writePng hands the RGBA pixels to libpng's simplified API, and writeTextFile uses
 * writeWholeFile.
 */
#include "survey/report/OutputFiles.h"

#include <png.h>

#include <cstring>

#include "base/FileWrite.h"
#include "base/UiText.h"

namespace nimbrela::survey {

Status writePng(const std::string& path, const RgbaImage& image) {
    // A zero or negative size is refused before libpng is called.
    if (image.width <= 0 || image.height <= 0) return Status::failed(uiText("survey", "画像が空です: ") + path);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng derive packed rows from the width and the RGBA format; its
    // message is copied before png_image_free releases the struct.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        Status s = Status::failed(uiText("survey", "PNG を書けませんでした: ") + path + " (" + png.message + ")");
        png_image_free(&png);
        return s;
    }
    return {};
}

Status writeTextFile(const std::string& path, std::string_view text) {
    const WriteResult written = writeWholeFile(path, text);
    if (!written.ok())
        return Status::failed(uiText("survey", "ファイルを書けませんでした: ") + path + " (" +
                              systemReason(written.error) + ")");
    return {};
}

}  // namespace nimbrela::survey
