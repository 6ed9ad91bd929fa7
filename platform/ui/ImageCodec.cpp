// PNG (libpng), JPEG (libjpeg, EXIF orientation through libexif) and GIF
// (giflib, first frame) to and from Cairo ARGB32 surfaces.
// jpeglib.h uses FILE without declaring it.
#include <cstdio>

#include <cairo.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ui/Image.h"

namespace platform::ui::codec {

namespace {

// A Cairo ARGB32 pixel is a native 32-bit word with alpha in its top byte, so on a little-endian
// machine the bytes lie in memory as B, G, R, A: the order the loops below index by hand and ask
// of the libraries.
static_assert(std::endian::native == std::endian::little, "the pixel layouts below assume a little-endian machine");

// Pictures from outside are refused beyond this, so that a small file cannot
// make us allocate gigabytes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 16384;

// Takes long long so that the product of two unsigned 32-bit sizes from a header is not cut short.
// Both limits count: 16384 x 4096 is exactly kMaxPixels and passes, while 16384 x 16384 keeps to
// the side limit but has four times too many pixels.
bool sane(long long w, long long h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Cairo reports failure through an error surface, not a null pointer; that one is released here so
// callers need only test for nullptr. The caller owns the result.
cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Straight BGRA bytes in place -> premultiplied.
void premultiply(unsigned char* p, size_t pixels) {
    // Adding 127 rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101, where plain
    // division would give 100. Alpha 0 turns the colour bytes to 0, as Cairo expects of a clear
    // pixel.
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
        p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
        p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
    }
}

// Copy of a surface's pixels as straight BGRA rows without padding. Opaque
// and clear pixels (nearly all of a drawn picture) are copied as they are.
std::vector<unsigned char> straightPixels(cairo_surface_t* s, int& w, int& h) {
    // Cairo may still hold drawing back; the flush puts it into the memory read below.
    cairo_surface_flush(s);
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> out(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = data + static_cast<ptrdiff_t>(y) * stride;
        unsigned char* dst = out.data() + static_cast<size_t>(y) * row;
        std::memcpy(dst, src, row);
        for (size_t i = 3; i < row; i += 4) {
            const unsigned a = dst[i];
            if (a == 255 || a == 0) continue;  // a clear pixel's colour bytes are 0 already
            for (size_t c = i - 3; c < i; ++c) {
                // The inverse of premultiply, rounded: 101 at alpha 128 gives (25755 + 64) / 128 =
                // 201 again. A colour byte larger than its alpha would come out above 255, hence
                // the clamp.
                const unsigned v = (dst[c] * 255u + a / 2) / a;
                dst[c] = static_cast<unsigned char>(v > 255u ? 255u : v);
            }
        }
    }
    return out;
}

}  // namespace

// --- PNG

cairo_surface_t* decodePNG(const std::string& bytes) {
    // Uses libpng's simplified API: begin_read parses the header and fills in the size,
    // finish_read decodes the pixels straight into the surface's memory. The struct must be zeroed
    // and carry its version before the first call. The caller owns the surface returned.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // Checked between header and pixels, so an oversized picture is refused before any memory is
    // taken for it.
    if (!sane(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Must follow begin_read, which stores the file's own format here; libpng then converts grey,
    // palette and 16-bit pictures to BGRA by itself.
    image.format = PNG_FORMAT_BGRA;
    cairo_surface_t* s = newSurface(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!s) {
        png_image_free(&image);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // libpng counts the row stride in components, which are single bytes in this format, so
    // Cairo's byte stride fits unchanged.
    if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) {
        png_image_free(&image);
        cairo_surface_destroy(s);
        return nullptr;
    }
    // PNG stores straight alpha and Cairo wants premultiplied, so the rows are converted before
    // the surface is handed out.
    for (unsigned y = 0; y < image.height; ++y) premultiply(data + static_cast<ptrdiff_t>(y) * stride, image.width);
    // Tells Cairo that its memory was written directly, so that it drops anything it cached about
    // the old contents.
    cairo_surface_mark_dirty(s);
    return s;
}

std::string encodePNG(cairo_surface_t* s) {
    int w = 0, h = 0;
    // PNG holds straight alpha, so the encoder works on a converted copy and the surface keeps its
    // premultiplied pixels.
    std::vector<unsigned char> pixels = straightPixels(s, w, h);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    // One pass into a buffer of the largest size the picture can take
    // (asking for the size first would compress everything twice).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string out(size, '\0');
    // On entry size is the room in the buffer, on return the bytes written, to which the string is
    // then cut. The stride of 0 means rows without padding, as straightPixels lays them out.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

// --- JPEG

namespace {
// pub has to stay the first member: libjpeg knows only a pointer to it, and jpegFail casts that
// pointer back to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return; the jump leads back to the setjmp of the
// function that was using the codec, which cleans up and reports failure.
void jpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// Replaces the default handler, which prints warnings to stderr.
void jpegQuiet(j_common_ptr) {}

struct ExifFacts {
    int orientation = 1;
    std::optional<std::string> dateTimeOriginal;
};

// Takes the whole JPEG file, in which libexif finds the EXIF block itself. Without one the
// defaults remain: orientation 1 and no date.
ExifFacts exifFacts(const std::string& bytes) {
    ExifFacts facts;
    ExifData* exif = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(std::min<size_t>(bytes.size(), UINT32_MAX)));
    if (!exif) return facts;
    for (int i = 0; i < EXIF_IFD_COUNT; ++i) {
        // Each directory of the block is searched and the first usable entry wins. The value is a
        // 16-bit number in the byte order the EXIF block declares, hence the size check and the
        // order passed along.
        ExifEntry* e = exif_content_get_entry(exif->ifd[i], EXIF_TAG_ORIENTATION);
        if (e && e->data && e->size >= 2) {
            facts.orientation = exif_get_short(e->data, exif_data_get_byte_order(exif));
            break;
        }
    }
    // The date of taking, else the date the file was last changed by the camera.
    for (ExifTag tag : {EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_TAG_DATE_TIME}) {
        // The directories are all searched for one tag before the next tag is tried, so a date of
        // change never displaces a date of taking found in a later directory.
        for (int i = 0; i < EXIF_IFD_COUNT && !facts.dateTimeOriginal; ++i) {
            ExifEntry* e = exif_content_get_entry(exif->ifd[i], tag);
            if (!e || !e->data || e->format != EXIF_FORMAT_ASCII || e->size < 19) continue;
            // "YYYY:MM:DD HH:MM:SS" is 19 characters; the fixed length leaves out the terminating
            // NUL that EXIF stores after them.
            facts.dateTimeOriginal = std::string(reinterpret_cast<const char*>(e->data), 19);
        }
        if (facts.dateTimeOriginal) break;
    }
    exif_data_unref(exif);
    return facts;
}

ImageOrientation orientationFromExif(int value) {
    switch (value) {
        case 2:
            return ImageOrientation::UpMirrored;
        case 3:
            return ImageOrientation::Down;
        case 4:
            return ImageOrientation::DownMirrored;
        case 5:
            return ImageOrientation::LeftMirrored;
        case 6:
            return ImageOrientation::Right;
        case 7:
            return ImageOrientation::RightMirrored;
        case 8:
            return ImageOrientation::Left;
        // Covers 1 as well as values outside 1..8, which are shown unturned.
        default:
            return ImageOrientation::Up;
    }
}

ImageOrientation exifOrientation(const std::string& bytes) {
    return orientationFromExif(exifFacts(bytes).orientation);
}

// Decodes at 1/denominator of the stored size (1, 2, 4 or 8); with
// `minLongSide` above 0 the denominator is chosen from it instead.
cairo_surface_t* decodeJPEGAt(const std::string& bytes, int minLongSide, ImageOrientation* orientation) {
    if (bytes.size() < 4) return nullptr;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    err.pub.output_message = jpegQuiet;
    // volatile because both are assigned after setjmp and read after a longjmp; an ordinary local
    // would have an indeterminate value there.
    cairo_surface_t* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    // Reached a second time, with a non-zero value, when jpegFail jumps here from any libjpeg call
    // below. Whatever was obtained by then is released; a row still null is fine for free.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (surface) cairo_surface_destroy(surface);
        std::free(row);
        return nullptr;
    }
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Set after the header is read, which chooses a default, and before decompression starts.
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so those pictures are converted by hand
    // below. For BGRA it fills alpha with 255, so nothing needs premultiplying.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // Tests the stored size, before any scaling, so a reduced decode refuses the same pictures as
    // a full one.
    if (!sane(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    if (minLongSide > 0) {
        const long long longSide = std::max<long long>(cinfo.image_width, cinfo.image_height);
        // Doubles while the next reduction still leaves enough: for a long side of 4000 and
        // minLongSide 900, 2000 and 1000 pass but 500 does not, so the denominator ends at 4.
        unsigned denominator = 1;
        while (denominator < 8 && longSide / (denominator * 2) >= minLongSide) denominator *= 2;
        cinfo.scale_num = 1;
        cinfo.scale_denom = denominator;
    }
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decompression has started, and reflects the scaling.
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    surface = newSurface(w, h);
    if (!surface) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // A separate row is needed because CMYK and BGRA order their bytes differently: writing dst[2]
    // in place would destroy src[2] before it is read.
    if (cmyk) row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * 4));
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* dst = data + static_cast<ptrdiff_t>(cinfo.output_scanline) * stride;
        JSAMPROW rows[1] = {cmyk ? row : dst};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (cmyk) {
            // Adobe writes inverted CMYK.
            const unsigned char* src = row;
            for (int x = 0; x < w; ++x, src += 4, dst += 4) {
                unsigned k = src[3];
                // With inverted inks 255 means no ink, so ink times black is the colour directly:
                // 200 with k 128 gives 25600 / 255 = 100, and 255 with 255 stays white.
                dst[2] = static_cast<unsigned char>(src[0] * k / 255);
                dst[1] = static_cast<unsigned char>(src[1] * k / 255);
                dst[0] = static_cast<unsigned char>(src[2] * k / 255);
                dst[3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    cairo_surface_mark_dirty(surface);
    // Written only on success; a caller passing null skips the EXIF parsing.
    if (orientation) *orientation = exifOrientation(bytes);
    return surface;
}

}  // namespace

cairo_surface_t* decodeJPEG(const std::string& bytes, ImageOrientation* orientation) {
    return decodeJPEGAt(bytes, 0, orientation);
}

cairo_surface_t* decodeJPEGScaled(const std::string& bytes, int minLongSide, ImageOrientation* orientation) {
    // At least 1, because 0 would ask decodeJPEGAt for the full size. A request of 0 thus gives
    // the strongest reduction: a long side of 800 comes out as 100.
    return decodeJPEGAt(bytes, std::max(1, minLongSide), orientation);
}

std::optional<PictureFacts> probe(const std::string& bytes) {
    if (bytes.size() < 8) return std::nullopt;
    // Reads bytes as unsigned; with a signed char, 0x89 and 0xFF would be negative and never
    // match.
    auto u = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    PictureFacts facts;
    if (u(0) == 0x89 && bytes.compare(1, 3, "PNG") == 0) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        // Reads the header only. A PNG leaves orientation at Up and the date unset.
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
        const bool ok = sane(image.width, image.height);
        facts.kind = PictureFacts::Kind::PNG;
        facts.width = static_cast<int>(image.width);
        facts.height = static_cast<int>(image.height);
        png_image_free(&image);
        if (!ok) return std::nullopt;
        return facts;
    }
    if (u(0) != 0xFF || u(1) != 0xD8) return std::nullopt;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    err.pub.output_message = jpegQuiet;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const bool ok = sane(cinfo.image_width, cinfo.image_height);
    facts.width = static_cast<int>(cinfo.image_width);
    facts.height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return std::nullopt;
    // Runs after libjpeg is done and destroyed, so no longjmp can skip the destructors of the
    // strings made here.
    const ExifFacts exif = exifFacts(bytes);
    facts.orientation = orientationFromExif(exif.orientation);
    facts.dateTimeOriginal = exif.dateTimeOriginal;
    return facts;
}

std::string encodeJPEG(cairo_surface_t* s, int quality) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    err.pub.output_message = jpegQuiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    // The order matters: jpeg_set_defaults derives its settings from the input colour space, and
    // jpeg_set_quality then changes tables the defaults set up.
    jpeg_CreateCompress(&cinfo, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;  // premultiplied colour over black
    jpeg_set_defaults(&cinfo);
    // Quality 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {data + static_cast<ptrdiff_t>(cinfo.next_scanline) * stride};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer was allocated by libjpeg and is complete only after jpeg_finish_compress;
    // destroying the compressor does not free it, so it is copied and freed here.
    std::string result(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return result;
}

// --- GIF

namespace {
struct GifSource {
    const std::string* bytes;
    size_t at;
};
// giflib's read callback. It hands out at most what is left, so at never passes the end and the
// subtraction cannot wrap; a short count tells giflib that the data ran out.
int gifRead(GifFileType* gif, GifByteType* buf, int len) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(len, 0)), src->bytes->size() - src->at);
    std::memcpy(buf, src->bytes->data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}
}  // namespace

// Draws the first frame onto a clear canvas of the GIF's screen size, which the frame need not
// fill. src must outlive gif, which keeps a pointer to it.
cairo_surface_t* decodeGIF(const std::string& bytes) {
    GifSource src{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, gifRead, &error);
    if (!gif) return nullptr;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || !sane(gif->SWidth, gif->SHeight)) {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    const SavedImage& frame = gif->SavedImages[0];
    // A frame's own colour table takes precedence over the shared one; a GIF may have neither,
    // which is refused below.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock gcb;
    // Remains when the frame has no graphics control block; being -1, it equals no colour index.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &gcb);
    cairo_surface_t* s = newSurface(gif->SWidth, gif->SHeight);
    if (!s || !map) {
        if (s) cairo_surface_destroy(s);
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::memset(data, 0, static_cast<size_t>(stride) * static_cast<size_t>(gif->SHeight));
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
        int cy = d.Top + y;
        // The frame may reach past the canvas and is clipped: on a canvas 100 wide, a frame at
        // Left 90 and 20 wide keeps only its first 10 columns.
        if (cy < 0 || cy >= gif->SHeight) continue;
        for (int x = 0; x < d.Width; ++x) {
            int cx = d.Left + x;
            if (cx < 0 || cx >= gif->SWidth) continue;
            int index =
                frame.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
            // Transparent pixels and indices beyond the colour table stay clear.
            if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            unsigned char* p = data + static_cast<ptrdiff_t>(cy) * stride + cx * 4;
            // Alpha is either 0 or 255 here, so the pixels are valid premultiplied ones already.
            p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red, p[3] = 255;
        }
    }
    // frame, map and d point into gif's memory, so it is closed only after the last pixel is
    // copied.
    DGifCloseFile(gif, &error);
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace platform::ui::codec
