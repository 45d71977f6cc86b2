/*
 * Saves a bitmap as a PNG file through WIC. writePng keeps COM open for its own scope, makes the
 * imaging factory and a WIC bitmap from the HBITMAP, and encode writes one frame of it through a
 * PNG encoder onto a file stream. Each step runs only while the ones before it succeeded, so the
 * first failing HRESULT is the one returned.
 */
#include "app/win32/png_file.h"

#include <wincodec.h>

#include "app/win32/com_scope.h"

namespace kirimine {
namespace {

// Releases a COM object at the end of its scope.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  // out() gives the pointer's address to a creating call without releasing what it holds, so it is
  // used only on an empty ComPtr.
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

HRESULT encode(IWICImagingFactory* factory, IWICBitmap* source, const std::wstring& file) {
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  UINT width = 0, height = 0;
  // SetPixelFormat may change this to the nearest format the encoder takes, and WriteSource
  // converts the pixels to it.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  HRESULT r = factory->CreateStream(stream.out());
  if (SUCCEEDED(r)) r = stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE);
  if (SUCCEEDED(r)) r = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out());
  if (SUCCEEDED(r)) r = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
  if (SUCCEEDED(r)) r = encoder->CreateNewFrame(frame.out(), nullptr);
  if (SUCCEEDED(r)) r = frame->Initialize(nullptr);
  if (SUCCEEDED(r)) r = source->GetSize(&width, &height);
  if (SUCCEEDED(r)) r = frame->SetSize(width, height);
  if (SUCCEEDED(r)) r = frame->SetPixelFormat(&format);
  if (SUCCEEDED(r)) r = frame->WriteSource(source, nullptr);
  if (SUCCEEDED(r)) r = frame->Commit();
  if (SUCCEEDED(r)) r = encoder->Commit();
  return r;
}

}  // namespace

bool writePng(HBITMAP bitmap, const std::wstring& file) {
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmap> source;
  HRESULT r = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.out()));
  // WICBitmapIgnoreAlpha: the bitmap's fourth byte is not taken as transparency.
  if (SUCCEEDED(r)) r = factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, source.out());
  if (SUCCEEDED(r)) r = encode(factory.get(), source.get(), file);
  if (FAILED(r)) DeleteFileW(file.c_str());  // no half-written picture stays
  return SUCCEEDED(r);
}

}  // namespace kirimine
