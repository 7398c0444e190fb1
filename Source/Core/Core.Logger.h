// Progress sink of the word analyser.
#pragma once

#include <QString>
#include <memory>

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void info(const QString& aMessage) = 0;
};

// Discards every message.
class TDefaultLogger : public ILogger {
public:
    void info(const QString& aMessage) override;
};

using ILoggerRef = std::shared_ptr<ILogger>;
