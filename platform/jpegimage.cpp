#include "platform/jpegimage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back
// to the decoder, which gives up.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

void JpegSilentMessage(j_common_ptr) {}

// Fills `image` from the decompressor; false on a libjpeg error. Only plain C objects live in
// this frame, so the jump back from error_exit skips no destructor.
bool Decode(jpeg_decompress_struct& info, TJpegError& error, const unsigned char* data, unsigned long size,
            QImage& image) {
    if (setjmp(error.Jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const QImage::Format format =
        info.output_components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > 16384 ||
        info.output_height > 16384)
        return false;
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), format);
    if (image.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(QByteArrayView data) {
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.output_message = JpegSilentMessage;
    QImage image;
    const bool ok = Decode(info, error, reinterpret_cast<const unsigned char*>(data.data()),
                           static_cast<unsigned long>(data.size()), image);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}
