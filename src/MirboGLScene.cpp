/*
 * Sets up the application, creates the main form and then runs the message loop.
 */
#include "Main.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    ui::TApplication Application(argc, argv);
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    Application.CreateForm(fMain);
    Application.Run();
    return 0;
}
