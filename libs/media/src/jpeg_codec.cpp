#include "jpeg_codec.hpp"

// libjpeg's header needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <memory>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace velmora::media {
namespace {

using core::err;

struct JpegJob {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  std::span<const std::uint8_t> bytes;
  bool header_only = false;
  JpegFailure::Kind failed = JpegFailure::Kind::Header;
  std::string error;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  J_COLOR_SPACE source_space = JCS_UNKNOWN;
  std::vector<std::uint8_t> pixels;
};

[[noreturn]] void on_error(j_common_ptr cinfo) {
  auto* job = static_cast<JpegJob*>(cinfo->client_data);
  char text[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, text);
  job->error = text;
  std::longjmp(job->jump, 1);
}

// Warnings are ignored, except running out of data: a truncated picture is an error.
void on_message(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) on_error(cinfo);
}

const char* colour_space_name(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_CMYK: return "CMYK";
    case JCS_YCCK: return "YCCK";
    default: return "Unknown";
  }
}

bool run(JpegJob* job) {
  job->cinfo.err = jpeg_std_error(&job->errors);
  job->errors.error_exit = on_error;
  job->errors.emit_message = on_message;
  job->cinfo.client_data = job;
  jpeg_create_decompress(&job->cinfo);
  if (setjmp(job->jump)) {
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  job->failed = JpegFailure::Kind::Header;
  jpeg_mem_src(&job->cinfo, job->bytes.data(), static_cast<unsigned long>(job->bytes.size()));
  jpeg_read_header(&job->cinfo, TRUE);
  job->width = job->cinfo.image_width;
  job->height = job->cinfo.image_height;
  job->source_space = job->cinfo.jpeg_color_space;
  if (job->width > kJpegMaxSide || job->height > kJpegMaxSide) {
    job->error = "image is larger than 16384 pixels on a side";
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  if (job->header_only) {
    jpeg_destroy_decompress(&job->cinfo);
    return true;
  }
  if (job->source_space == JCS_CMYK || job->source_space == JCS_YCCK) {
    job->failed = JpegFailure::Kind::Colourspace;
    job->error = colour_space_name(job->source_space);
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  job->failed = JpegFailure::Kind::Data;
  job->cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&job->cinfo);
  const std::size_t row = std::size_t{job->cinfo.output_width} * 4;
  try {
    job->pixels.assign(row * job->cinfo.output_height, 0);
  } catch (const std::bad_alloc&) {
    job->error = "out of memory";
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  while (job->cinfo.output_scanline < job->cinfo.output_height) {
    JSAMPROW line = job->pixels.data() + row * job->cinfo.output_scanline;
    jpeg_read_scanlines(&job->cinfo, &line, 1);
  }
  jpeg_finish_decompress(&job->cinfo);
  jpeg_destroy_decompress(&job->cinfo);
  return true;
}

}  // namespace

core::Result<JpegSize, JpegFailure> jpeg_size(std::span<const std::uint8_t> bytes) {
  auto job = std::make_unique<JpegJob>();
  job->bytes = bytes;
  job->header_only = true;
  if (!run(job.get())) return err(JpegFailure{job->failed, job->error});
  return JpegSize{job->width, job->height};
}

core::Result<core::RgbaImage, JpegFailure> jpeg_decode(std::span<const std::uint8_t> bytes) {
  auto job = std::make_unique<JpegJob>();
  job->bytes = bytes;
  if (!run(job.get())) return err(JpegFailure{job->failed, job->error});
  core::RgbaImage img;
  img.width = job->width;
  img.height = job->height;
  img.pixels = std::move(job->pixels);
  return img;
}

}  // namespace velmora::media
