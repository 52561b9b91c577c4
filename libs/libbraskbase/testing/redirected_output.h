#pragma once

#include "testing/file_text.h"

#include <QTemporaryFile>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace testing_support {

// Points a standard descriptor (1 or 2) at a temporary file while it lives,
// so a test reads what really reached the process's standard stream.
class redirected_output {
public:
    explicit redirected_output(int descriptor) : descriptor(descriptor), saved(::dup(descriptor))
    {
        file.open();
        flushAll();
        ::dup2(file.handle(), descriptor);
    }
    redirected_output(const redirected_output&) = delete;
    redirected_output& operator=(const redirected_output&) = delete;
    ~redirected_output()
    {
        flushAll();
        ::dup2(saved, descriptor);
        ::close(saved);
    }

    std::string text()
    {
        flushAll();
        return fileText(file.fileName());
    }

private:
    static void flushAll()
    {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
    }

    int descriptor;
    int saved;
    QTemporaryFile file;
};

} // namespace testing_support
