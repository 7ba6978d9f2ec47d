// Exports one sound function and nothing else a loader asks for.
extern "C" bool FSOUND_SetOutput(int)
{
    return true;
}
