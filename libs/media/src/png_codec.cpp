#include "png_codec.hpp"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace velmora::media {
namespace {

using core::err;

// Everything libpng touches lives here, outside the frame that calls setjmp, so that a longjmp
// out of libpng never skips a destructor.
struct PngJob {
  // Input: memory, or a file descriptor read through `buffer`.
  std::span<const std::uint8_t> memory;
  std::size_t memory_pos = 0;
  int fd = -1;
  std::array<std::uint8_t, 8192> buffer{};
  std::size_t buffered = 0;
  std::size_t buffer_pos = 0;

  bool header_only = false;
  PngFailure::Stage stage = PngFailure::Stage::Header;
  std::string error;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int colour_type = 0;
  std::size_t row_bytes = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
};

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  job->error = message != nullptr ? message : "png error";
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Fills `out` from the job's input; a short input is a libpng error.
void on_read(png_structp png, png_bytep out, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (job->fd < 0) {
    if (job->memory.size() - job->memory_pos < length) png_error(png, "unexpected end of data");
    std::memcpy(out, job->memory.data() + job->memory_pos, length);
    job->memory_pos += length;
    return;
  }
  while (length > 0) {
    if (job->buffer_pos == job->buffered) {
      ssize_t n = 0;
      do {
        n = ::read(job->fd, job->buffer.data(), job->buffer.size());
      } while (n < 0 && errno == EINTR);
      if (n < 0) png_error(png, std::strerror(errno));
      if (n == 0) png_error(png, "unexpected end of data");
      job->buffered = static_cast<std::size_t>(n);
      job->buffer_pos = 0;
    }
    const std::size_t take = std::min(length, job->buffered - job->buffer_pos);
    std::memcpy(out, job->buffer.data() + job->buffer_pos, take);
    job->buffer_pos += take;
    out += take;
    length -= take;
  }
}

// Runs libpng over the job; false with job->error and job->stage set on failure.
bool run(PngJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, on_error, on_warning);
  if (png == nullptr) {
    job->error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    job->error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, job, on_read);
  job->stage = PngFailure::Stage::Header;
  png_read_info(png, info);
  job->width = png_get_image_width(png, info);
  job->height = png_get_image_height(png, info);
  if (job->header_only) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  job->stage = PngFailure::Stage::Data;
  png_set_strip_16(png);
  png_set_expand(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  job->colour_type = png_get_color_type(png, info);
  job->row_bytes = png_get_rowbytes(png, info);
  const std::uint64_t total = std::uint64_t{job->row_bytes} * job->height;
  if (total > kPngMemoryLimit) {
    job->error = "memory limit exceeded";
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  try {
    job->pixels.assign(static_cast<std::size_t>(total), 0);
    job->rows.resize(job->height);
  } catch (const std::bad_alloc&) {
    job->error = "out of memory";
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  for (std::uint32_t y = 0; y < job->height; ++y) job->rows[y] = job->pixels.data() + y * job->row_bytes;
  png_read_image(png, job->rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

core::Result<core::RgbaImage, PngFailure> to_rgba(const PngJob& job) {
  core::RgbaImage img;
  img.width = job.width;
  img.height = job.height;
  img.pixels.resize(std::size_t{job.width} * job.height * 4);
  std::size_t channels = 0;
  switch (job.colour_type) {
    case PNG_COLOR_TYPE_GRAY: channels = 1; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    default: return err(PngFailure{PngFailure::Stage::Data, "palette not expanded"});
  }
  std::uint8_t* dst = img.pixels.data();
  for (std::uint32_t y = 0; y < job.height; ++y) {
    const std::uint8_t* src = job.pixels.data() + y * job.row_bytes;
    for (std::uint32_t x = 0; x < job.width; ++x, src += channels, dst += 4) {
      switch (channels) {
        case 1: dst[0] = dst[1] = dst[2] = src[0], dst[3] = 255; break;
        case 2: dst[0] = dst[1] = dst[2] = src[0], dst[3] = src[1]; break;
        case 3: dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255; break;
        default: std::memcpy(dst, src, 4); break;
      }
    }
  }
  return img;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens a regular file without ever blocking on a FIFO or device.
core::Result<int, PngFailure> open_regular(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return err(PngFailure{PngFailure::Stage::Open, std::strerror(errno)});
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return err(PngFailure{PngFailure::Stage::Open, "not a regular file"});
  }
  return fd;
}

}  // namespace

core::Result<PngSize, PngFailure> png_file_size(const std::string& path) {
  auto fd = open_regular(path);
  if (!fd) return err(std::move(fd).error());
  FileDescriptor owner(fd.value());
  auto job = std::make_unique<PngJob>();
  job->fd = owner.get();
  job->header_only = true;
  if (!run(job.get())) return err(PngFailure{job->stage, job->error});
  return PngSize{job->width, job->height};
}

core::Result<core::RgbaImage, PngFailure> png_file_decode(const std::string& path) {
  auto fd = open_regular(path);
  if (!fd) return err(std::move(fd).error());
  FileDescriptor owner(fd.value());
  auto job = std::make_unique<PngJob>();
  job->fd = owner.get();
  if (!run(job.get())) return err(PngFailure{job->stage, job->error});
  return to_rgba(*job);
}

core::Result<PngSize, PngFailure> png_bytes_size(std::span<const std::uint8_t> bytes) {
  auto job = std::make_unique<PngJob>();
  job->memory = bytes;
  job->header_only = true;
  if (!run(job.get())) return err(PngFailure{job->stage, job->error});
  return PngSize{job->width, job->height};
}

core::Result<core::RgbaImage, PngFailure> png_bytes_decode(std::span<const std::uint8_t> bytes) {
  auto job = std::make_unique<PngJob>();
  job->memory = bytes;
  if (!run(job.get())) return err(PngFailure{job->stage, job->error});
  return to_rgba(*job);
}

}  // namespace velmora::media
