// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's default error handling ends the process; ours jumps back to the decoder's
// caller with the message instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailDecode(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) report damaged data, which would otherwise be shown half grey.
void OnDecoderMessage(j_common_ptr cinfo, int level) {
    if (level < 0) FailDecode(cinfo);
}

// Only plain values live in this frame, so the jump back leaves nothing undone; the
// picture is written into the caller's object.
bool DecodeInto(jpeg_decompress_struct* cinfo, ErrorManager* errors, const QByteArray* data, QImage* out) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->num_components != 3) {
        std::snprintf(errors->message, sizeof errors->message, "JPEG with %d colour components, 3 needed",
                      cinfo->num_components);
        return false;
    }
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    *out = QImage(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB888);
    if (out->isNull()) {
        std::snprintf(errors->message, sizeof errors->message, "JPEG too large");
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->scanLine(int(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data, QString* error) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FailDecode;
    errors.base.emit_message = OnDecoderMessage;
    QImage image;
    const bool ok = DecodeInto(&cinfo, &errors, &data, &image);
    jpeg_destroy_decompress(&cinfo);
    if (ok) return image;
    if (error) *error = QString::fromLocal8Bit(errors.message);
    return {};
}
