inherited frmDemoChild: TfrmDemoChild
  Caption = 'Child'
  OnShow = ChildShow
  inherited pnlTop: TPanel
    Height = 80
    inherited btnA: TButton
      Caption = 'Changed'
      OnClick = ChildAClick
    end
    object btnD: TButton
      Left = 40
      Top = 40
      Caption = 'Delta'
      TabOrder = 2
    end
  end
  inherited pnlBottom: TPanel
    inherited btnOk: TButton
      TabOrder = 1
    end
    inherited btnCancel: TButton
      TabOrder = 0
    end
  end
end
