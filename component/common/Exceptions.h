// Errors of the document component are exceptions carrying one message text.
#pragma once

#include <exception>
#include <string>

#include "component/common/UString.h"

// Base of every error the component raises; what() gives the message as UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(UString message) : fMessage(std::move(message)), fUtf8(ToUtf8(fMessage)) {}
    explicit Exception(std::string_view utf8Message)
        : fMessage(FromUtf8(utf8Message)), fUtf8(utf8Message) {}
    const UString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fUtf8.c_str(); }

private:
    UString fMessage;
    std::string fUtf8;
};

// Raised only by the error manager of a document.
class DvkException : public Exception {
public:
    using Exception::Exception;
};
