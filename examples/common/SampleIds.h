#pragma once

#include "host/IHostObjectModel.h"
#include "host/Types.h"

// The numbers of the sample plug-ins, as each sample's metadata file gives them to the host.
namespace samples {

inline constexpr ImplementationID kXmlProviderImplementation = 0x2B101;
inline constexpr ImplementationID kXmlServiceImplementation = 0x2B102;
inline constexpr ClassID kXmlProviderClass = 0x2B100;

inline constexpr ImplementationID kCsvProviderImplementation = 0x2B201;
inline constexpr ImplementationID kCsvServiceImplementation = 0x2B202;
inline constexpr ClassID kCsvProviderClass = 0x2B200;

inline constexpr ImplementationID kTextProviderImplementation = 0x2B301;
inline constexpr ImplementationID kTextServiceImplementation = 0x2B302;
inline constexpr ClassID kTextProviderClass = 0x2B300;

inline constexpr ImplementationID kUserOptionsSupplierImplementation = 0x2B401;
inline constexpr ImplementationID kUserOptionsServiceImplementation = 0x2B402;
inline constexpr ClassID kUserOptionsSupplierClass = 0x2B400;

}  // namespace samples
