// The SHA-256 of a downloaded file, and the name a download is written under.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <memory>

#include "velmora/cloud/client.hpp"

namespace velmora::cloud {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

struct MdCtx {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~MdCtx() { EVP_MD_CTX_free(ctx); }
};

}  // namespace

core::Result<std::string, CloudError> sha256_file_hex(const fs::path& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (f.fd < 0) return core::err(CloudError::io_errno(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return core::err(CloudError::io_errno(errno));
  // A FIFO or a device would block or never end.
  if (!S_ISREG(st.st_mode)) return core::err(CloudError::io_errno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  MdCtx md;
  if (md.ctx == nullptr || EVP_DigestInit_ex(md.ctx, EVP_sha256(), nullptr) != 1) {
    return core::err(CloudError::io(std::make_error_code(std::errc::not_enough_memory), "sha256 unavailable"));
  }
  std::unique_ptr<unsigned char[]> buf(new unsigned char[65536]);
  for (;;) {
    const ssize_t n = ::read(f.fd, buf.get(), 65536);
    if (n < 0) {
      if (errno == EINTR) continue;
      return core::err(CloudError::io_errno(errno));
    }
    if (n == 0) break;
    EVP_DigestUpdate(md.ctx, buf.get(), static_cast<std::size_t>(n));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(md.ctx, digest, &len);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2U);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

fs::path download_part_path(const fs::path& destination) {
  return destination.parent_path() / (destination.filename().string() + ".part");
}

}  // namespace velmora::cloud
