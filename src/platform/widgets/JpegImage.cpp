#include "platform/widgets/JpegImage.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace {

// Larger pictures are refused before any memory is taken for them: a
// damaged header may claim up to 65500 x 65500 pixels.
constexpr long long MaxPixels = 64LL * 1024 * 1024;

struct Decoder
{
    jpeg_decompress_struct Info;
    jpeg_error_mgr Errors;
    std::jmp_buf Failed;
    char Reason[JMSG_LENGTH_MAX];
    int Components;
};

[[noreturn]] void OnError(j_common_ptr Info)
{
    auto *Owner = static_cast<Decoder *>(Info->client_data);
    (*Info->err->format_message)(Info, Owner->Reason);
    std::longjmp(Owner->Failed, 1);
}

// Level -1 is a warning about corrupt data, which would leave grey areas in
// the picture; the higher levels are trace output.
void OnMessage(j_common_ptr Info, int Level)
{
    if (Level < 0)
        OnError(Info);
}

// The decoder's state lives in the caller's frame and this frame holds
// nothing with a destructor, so coming back through longjmp skips no C++
// clean-up; the caller drops Out on failure.
bool Decode(Decoder *D, const unsigned char *Data, unsigned long Size, QImage *Out)
{
    D->Info.err = jpeg_std_error(&D->Errors);
    D->Errors.error_exit = OnError;
    D->Errors.emit_message = OnMessage;
    D->Info.client_data = D;
    if (setjmp(D->Failed)) {
        jpeg_destroy_decompress(&D->Info);
        return false;
    }
    jpeg_create_decompress(&D->Info);
    D->Info.client_data = D; // creation clears every field but err
    jpeg_mem_src(&D->Info, Data, Size);
    jpeg_read_header(&D->Info, TRUE);
    D->Components = D->Info.num_components;
    if (static_cast<long long>(D->Info.image_width) * D->Info.image_height > MaxPixels) {
        std::snprintf(D->Reason, sizeof D->Reason, "Picture too large: %u x %u", D->Info.image_width,
                      D->Info.image_height);
        jpeg_destroy_decompress(&D->Info);
        return false;
    }
    // Straight into the layout of QImage::Format_RGB32 (0xffRRGGBB words),
    // the format a picture is drawn in, so that no draw converts it.
    D->Info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&D->Info);
    *Out = QImage(static_cast<int>(D->Info.output_width), static_cast<int>(D->Info.output_height),
                  QImage::Format_RGB32);
    if (Out->isNull()) {
        std::snprintf(D->Reason, sizeof D->Reason, "Not enough memory for the picture");
        jpeg_destroy_decompress(&D->Info);
        return false;
    }
    while (D->Info.output_scanline < D->Info.output_height) {
        JSAMPROW Row = Out->scanLine(static_cast<int>(D->Info.output_scanline));
        jpeg_read_scanlines(&D->Info, &Row, 1);
    }
    jpeg_finish_decompress(&D->Info);
    jpeg_destroy_decompress(&D->Info);
    return true;
}

} // namespace

bool JpegImage::LoadFromBytes(QByteArrayView Bytes)
{
    Image = QImage();
    Components = 0;
    ErrorText.clear();

    Decoder D{};
    QImage Decoded;
    const bool Ok = Decode(&D, reinterpret_cast<const unsigned char *>(Bytes.data()),
                           static_cast<unsigned long>(Bytes.size()), &Decoded);
    if (!Ok) {
        ErrorText = QString::fromUtf8(D.Reason);
        return false;
    }
    Image = std::move(Decoded);
    Components = D.Components;
    return true;
}
