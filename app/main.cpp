#include "application.h"
#include "maximizelock.h"
#include "showcommand.h"
#include "ucounting.h"
#include "uniformrandom.h"

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    try {
        TFCounting window(std::make_unique<UniformRandom>());
        auto *lock = new MaximizeLock(&window); // owned by the window
        lock->show(showCommandFromArguments(app.arguments()));
        return app.exec();
    } catch (const std::exception &error) {
        // An error in the start-up steps ends the program after it has been shown.
        Application::showError(error);
        return 1;
    }
}
